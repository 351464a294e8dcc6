#include "routes/RouteTables.h"

#include "routes/AirportLevelTable.h"

#include <array>

namespace {

// clang-format off
const std::array<Route, 20> kCYBW{{
    {{"alpha 3", "alpha 4"}, "finish 1"},
    {{"alpha 4", "runway 08-26", "alpha 5", "alpha 6", "alpha two"}, "finish 2"},
    {{"echo 1", "charlie 3", "charlie 2"}, "finish 3"},
    {{"charlie 2", "alpha 3", "alpha 2", "alpha 1"}, "finish 4"},
    {{"alpha 3", "charlie 1"}, "finish 5"},
    {{"charlie 1", "runway 35-17"}, "finish 6"},
    {{"alpha 2", "alpha 3"}, "finish 7"},
    {{"alpha 3", "charlie 2", "charlie 3", "charlie 4"}, "finish 8"},
    {{"delta 3", "delta 2", "charlie 2", "alpha 4"}, "finish 9"},
    {{"alpha 4", "runway 08-26", "alpha 5", "alpha 6", "alpha two"}, "finish 10"},
    {{"runway 35-17", "runway intersection", "alpha one", "alpha 5"}, "finish 11"},
    {{"alpha 5", "runway 08-26", "alpha 4", "alpha 3", "apron 1"}, "finish 12"},
    {{"runway 35-17", "runway intersection", "runway 08-26"}, "finish 13"},
    {{"runway intersection", "runway 08-26", "alpha 4", "alpha 3", "apron 1"}, "finish 14"},
    {{"runway 35-17", "runway intersection", "charlie 1"}, "finish 15"},
    {{"charlie 1", "charlie 2", "alpha 3", "apron 1"}, "finish 16"},
    {{"runway 08-26", "runway 35-17", "runway intersection", "alpha 4"}, "finish 17"},
    {{"alpha 4", "alpha 3", "charlie 2", "apron 1"}, "finish 18"},
    {{"runway 08-26", "delta 1"}, "finish 19"},
    {{"delta 1", "charlie 3", "echo 1"}, "finish 20"},
}};

const std::array<Route, 20> kCYXX{{
    {{"delta 2"}, "finish 1"},
    {{"delta 1", "charlie 7", "charlie 4", "charlie 5", "charlie 6"}, "finish 2"},
    {{"delta 2", "charlie 7", "charlie 3", "charlie 2"}, "finish 3"},
    {{"charlie 2", "runway 01-19", "charlie 1", "alpha 7", "alpha 8"}, "finish 4"},
    {{"alpha 2", "alpha 3", "alpha 4", "alpha 5", "alpha 6", "alpha 7", "charlie 1"}, "finish 5"},
    {{"charlie 1", "runway 01-19", "charlie 2", "charlie 3", "charlie 7", "delta 3"}, "finish 6"},
    {{"charlie four", "charlie 2"}, "finish 7"},
    {{"charlie 2", "runway 01-19", "charlie 1", "alpha 7", "alpha 6"}, "finish 8"},
    {{"charlie one", "charlie 4", "charlie 7", "delta 2", "delta 1"}, "finish 9"},
    {{"delta 1", "runway 01-19", "alpha 1", "alpha 2"}, "finish 10"},
    {{"alpha 2", "alpha 1"}, "finish 11"},
    {{"alpha 1", "runway 01-19", "delta 1", "delta 2", "charlie 7", "charlie 4", "charlie one"}, "finish 12"},
    {{"delta 3", "charlie 7", "charlie 3", "charlie 2"}, "finish 13"},
    {{"charlie 2", "runway 01-19", "charlie 1", "alpha 7", "alpha 6", "alpha 5", "alpha 4", "alpha 3", "alpha 2"}, "finish 14"},
    {{"bravo 1", "alpha 4", "alpha 5", "alpha 6", "alpha 7", "charlie 1"}, "finish 15"},
    {{"charlie 1", "runway 01-19", "charlie 2", "charlie 3", "charlie 7", "delta 2"}, "finish 16"},
    {{"delta 2"}, "finish 17"},
    {{"delta 2", "charlie 7", "charlie 3", "charlie four"}, "finish 18"},
    {{"alpha 4", "alpha 5", "alpha 6", "alpha 7", "alpha one"}, "finish 19"},
    {{"alpha one", "runway 01-19", "charlie 2", "charlie 3", "charlie 7", "delta 3"}, "finish 20"},
}};

const std::array<Route, 20> kCYYJ{{
    {{"sierra 4", "echo 4"}, "finish 1"},
    {{"runway 03", "echo 3", "runway 14", "echo 2", "echo 1"}, "finish 2"},
    {{"sierra 2", "sierra 3", "sierra 4"}, "finish 3"},
    {{"sierra 4", "echo 5"}, "finish 4"},
    {{"november 1", "runway 09", "sierra 5", "sierra 4", "sierra 3", "sierra 2", "sierra 1"}, "finish 5"},
    {{"sierra 1", "runway 14", "alpha 1"}, "finish 6"},
    {{"echo 1", "golf 2", "charlie 1", "charlie 2"}, "finish 7"},
    {{"runway 03", "bravo 1"}, "finish 8"},
    {{"alpha 1", "runway 14", "sierra 1", "sierra 2", "sierra 3", "sierra 4", "sierra 5"}, "finish 9"},
    {{"sierra 5", "runway 09", "november 1"}, "finish 10"},
    {{"bravo 1"}, "finish 11"},
    {{"runway 03", "charlie 2", "charlie 1", "golf 2", "echo 1"}, "finish 12"},
    {{"echo 1", "echo 2", "runway 14", "echo 3"}, "finish 13"},
    {{"runway 03", "echo 4", "sierra 4", "sierra 3"}, "finish 14"},
    {{"echo 5"}, "finish 15"},
    {{"echo 5", "sierra 4", "sierra 3", "sierra 2", "sierra 1", "runway 14", "alpha 1"}, "finish 16"},
    {{"echo 5", "sierra 4", "echo 4", "runway 03", "echo 3", "runway 14", "echo 2", "golf 1"}, "finish 17"},
    {{"golf 1", "runway 09", "golf 4"}, "finish 18"},
    {{"alpha 1", "runway 14", "sierra 1", "sierra 2", "sierra 3", "sierra 4"}, "finish 19"},
    {{"echo 5", "echo 6"}, "finish 20"},
}};

const std::array<Route, 20> kCYPK{{
    {{"apron 2", "apron 1"}, "finish 3"},
    {{"apron 1", "charlie 1", "charlie 2"}, "finish 2"},
    {{"apron 1"}, "finish 3"},
    {{"bravo 1", "bravo 2"}, "finish 4"},
    {{"apron 3", "alpha 1"}, "finish 5"},
    {{"runway 08R-26L", "alpha 2", "alpha 3", "apron 6", "golf 1", "delta 2", "delta 3"}, "finish 6"},
    {{"foxtrot 3", "foxtrot 2"}, "finish 7"},
    {{"foxtrot 2", "runway 36-18", "foxtrot 1", "delta 4"}, "finish 8"},
    {{"apron 6", "golf 1", "delta 1"}, "finish 9"},
    {{"delta 1", "runway 08R-26L", "bravo 2", "bravo 1", "charlie 1", "charlie 2"}, "finish 10"},
    {{"apron 3", "apron 2", "apron 1", "bravo 1", "bravo 2"}, "finish 11"},
    {{"bravo 2", "runway 08R-26L", "delta 1", "delta 2", "delta 3"}, "finish 12"},
    {{"foxtrot 3", "foxtrot 2", "runway 36-18", "foxtrot 1", "delta 4"}, "finish 13"},
    {{"delta 4", "runway 08L-26R", "delta 3", "delta 2", "golf 1", "apron 6", "alpha 3", "alpha 2"}, "finish 14"},
    {{"apron 2", "alpha 1"}, "finish 15"},
    {{"alpha 1", "runway 08R-26L", "alpha 2", "alpha 3", "apron 6", "golf 1", "delta 2", "delta 3"}, "finish 16"},
    {{"runway 36-18", "foxtrot 1", "delta 4"}, "finish 17"},
    {{"delta 4", "runway 08L-26R", "delta 3", "delta 2", "golf 1", "apron 6", "alpha 3", "alpha 2"}, "finish 18"},
    {{"runway 08R-26L", "runway 36-18", "echo 1"}, "finish 19"},
    {{"echo 1", "delta 2", "golf 1", "apron 6", "alpha 3", "alpha 2"}, "finish 20"},
}};
// clang-format on

} // namespace

const Route* routeOf(std::string_view airport, int level) {
    static const AirportLevelTable<Route> table{kCYBW, kCYXX, kCYYJ, kCYPK};
    return table.find(airport, level);
}
