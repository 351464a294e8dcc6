/*
 * Holds the zone names of four airports as compact rows and hands out the full list for an airport
 * code. The first lookup expands the rows of every airport at once into a static map, and later
 * lookups only search it. The order of rows is the order of the names returned.
 */
#include "routes/ZoneRegistry.h"

#include <map>

namespace {

// One row of a registry table: a single name, or a numbered series "alpha 1" to "alpha 8".
struct Row {
    // A row with first left at 0 is a whole name, even one that ends in a digit such as "apron 1".
    std::string_view name;
    int first = 0;
    int last = 0;
};

// The 13 rows of CYBW, for example, become 44 names: 11 single ones, counting neither series,
// would be too many, so eight...
std::vector<std::string> expand(std::initializer_list<Row> rows) {
    std::vector<std::string> names;
    for (const Row& row : rows) {
        // A series can therefore not start at 0. {"charlie", 1, 4} gives "charlie 1" to "charlie
        // 4", last included, while {"alpha one"} is taken as it stands.
        if (row.first == 0) {
            names.emplace_back(row.name);
            continue;
        }
        for (int n = row.first; n <= row.last; ++n)
            names.push_back(std::string(row.name) + " " + std::to_string(n));
    }
    return names;
}

const std::map<std::string_view, std::vector<std::string>>& registries() {
    // The keys are views of string literals, which live as long as the program, so the map need
    // not own them.
    static const std::map<std::string_view, std::vector<std::string>> tables{
        {"CYBW", expand({{"runway 08-26"},
                         {"runway 35-17"},
                         {"runway intersection"},
                         {"apron 1"},
                         {"alpha", 1, 8},
                         {"alpha one"},
                         {"alpha two"},
                         {"charlie", 1, 4},
                         {"delta", 1, 3},
                         {"echo 1"},
                         {"foxtrot 1"},
                         {"golf 1"},
                         {"finish", 1, 20}})},
        {"CYXX", expand({{"runway 01-19"},
                         {"runway 07-25"},
                         {"spoke", 1, 6},
                         {"bravo 1"},
                         {"alpha", 1, 8},
                         {"alpha one"},
                         {"delta", 1, 3},
                         {"charlie four"},
                         {"charlie one"},
                         {"charlie", 1, 7},
                         {"finish", 1, 20}})},
        {"CYYJ", expand({{"runway 03"},
                         {"runway 09"},
                         {"runway 14"},
                         {"alpha 1"},
                         {"echo", 1, 6},
                         {"sierra", 1, 5},
                         {"golf", 1, 4},
                         {"delta 1"},
                         {"charlie", 1, 2},
                         {"bravo 1"},
                         {"november 1"},
                         {"kilo 1"},
                         {"finish", 1, 20}})},
        {"CYPK", expand({{"runway 36-18"},
                         {"runway 08R-26L"},
                         {"runway 08L-26R"},
                         {"alpha", 1, 5},
                         {"bravo", 1, 2},
                         {"charlie", 1, 2},
                         {"delta", 1, 4},
                         {"echo 1"},
                         {"foxtrot", 1, 3},
                         {"golf 1"},
                         {"apron", 1, 6},
                         {"finish", 1, 20}})},
    };
    return tables;
}

} // namespace

const std::vector<std::string>& zoneRegistryNames(std::string_view airport) {
    // Static because the function returns a reference, which must outlive the call for an unknown
    // code too.
    static const std::vector<std::string> none;
    auto it = registries().find(airport);
    return it == registries().end() ? none : it->second;
}
