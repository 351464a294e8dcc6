// The zone registries and the route tables, checked against the tables the game was written
// from, and the registry, route loading and zone judgement in a scene.
#include "routes/RouteTables.h"

#include "challenge/ChallengeScene.h"
#include "challenge/GameManager.h"
#include "challenge/Panel_supervisor.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "routes/DetectionManager.h"
#include "routes/DetectionZone.h"
#include "routes/JudgementPhrases.h"
#include "routes/ZoneRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

struct RouteRow {
    const char* airport;
    int level;
    const char* allowed; // joined with ", "
    const char* finish;
};

// clang-format off
const RouteRow kRoutes[] = {
    {"CYBW", 1, "alpha 3, alpha 4", "finish 1"},
    {"CYBW", 2, "alpha 4, runway 08-26, alpha 5, alpha 6, alpha two", "finish 2"},
    {"CYBW", 3, "echo 1, charlie 3, charlie 2", "finish 3"},
    {"CYBW", 4, "charlie 2, alpha 3, alpha 2, alpha 1", "finish 4"},
    {"CYBW", 5, "alpha 3, charlie 1", "finish 5"},
    {"CYBW", 6, "charlie 1, runway 35-17", "finish 6"},
    {"CYBW", 7, "alpha 2, alpha 3", "finish 7"},
    {"CYBW", 8, "alpha 3, charlie 2, charlie 3, charlie 4", "finish 8"},
    {"CYBW", 9, "delta 3, delta 2, charlie 2, alpha 4", "finish 9"},
    {"CYBW", 10, "alpha 4, runway 08-26, alpha 5, alpha 6, alpha two", "finish 10"},
    {"CYBW", 11, "runway 35-17, runway intersection, alpha one, alpha 5", "finish 11"},
    {"CYBW", 12, "alpha 5, runway 08-26, alpha 4, alpha 3, apron 1", "finish 12"},
    {"CYBW", 13, "runway 35-17, runway intersection, runway 08-26", "finish 13"},
    {"CYBW", 14, "runway intersection, runway 08-26, alpha 4, alpha 3, apron 1", "finish 14"},
    {"CYBW", 15, "runway 35-17, runway intersection, charlie 1", "finish 15"},
    {"CYBW", 16, "charlie 1, charlie 2, alpha 3, apron 1", "finish 16"},
    {"CYBW", 17, "runway 08-26, runway 35-17, runway intersection, alpha 4", "finish 17"},
    {"CYBW", 18, "alpha 4, alpha 3, charlie 2, apron 1", "finish 18"},
    {"CYBW", 19, "runway 08-26, delta 1", "finish 19"},
    {"CYBW", 20, "delta 1, charlie 3, echo 1", "finish 20"},
    {"CYXX", 1, "delta 2", "finish 1"},
    {"CYXX", 2, "delta 1, charlie 7, charlie 4, charlie 5, charlie 6", "finish 2"},
    {"CYXX", 3, "delta 2, charlie 7, charlie 3, charlie 2", "finish 3"},
    {"CYXX", 4, "charlie 2, runway 01-19, charlie 1, alpha 7, alpha 8", "finish 4"},
    {"CYXX", 5, "alpha 2, alpha 3, alpha 4, alpha 5, alpha 6, alpha 7, charlie 1", "finish 5"},
    {"CYXX", 6, "charlie 1, runway 01-19, charlie 2, charlie 3, charlie 7, delta 3", "finish 6"},
    {"CYXX", 7, "charlie four, charlie 2", "finish 7"},
    {"CYXX", 8, "charlie 2, runway 01-19, charlie 1, alpha 7, alpha 6", "finish 8"},
    {"CYXX", 9, "charlie one, charlie 4, charlie 7, delta 2, delta 1", "finish 9"},
    {"CYXX", 10, "delta 1, runway 01-19, alpha 1, alpha 2", "finish 10"},
    {"CYXX", 11, "alpha 2, alpha 1", "finish 11"},
    {"CYXX", 12, "alpha 1, runway 01-19, delta 1, delta 2, charlie 7, charlie 4, charlie one", "finish 12"},
    {"CYXX", 13, "delta 3, charlie 7, charlie 3, charlie 2", "finish 13"},
    {"CYXX", 14, "charlie 2, runway 01-19, charlie 1, alpha 7, alpha 6, alpha 5, alpha 4, alpha 3, alpha 2", "finish 14"},
    {"CYXX", 15, "bravo 1, alpha 4, alpha 5, alpha 6, alpha 7, charlie 1", "finish 15"},
    {"CYXX", 16, "charlie 1, runway 01-19, charlie 2, charlie 3, charlie 7, delta 2", "finish 16"},
    {"CYXX", 17, "delta 2", "finish 17"},
    {"CYXX", 18, "delta 2, charlie 7, charlie 3, charlie four", "finish 18"},
    {"CYXX", 19, "alpha 4, alpha 5, alpha 6, alpha 7, alpha one", "finish 19"},
    {"CYXX", 20, "alpha one, runway 01-19, charlie 2, charlie 3, charlie 7, delta 3", "finish 20"},
    {"CYYJ", 1, "sierra 4, echo 4", "finish 1"},
    {"CYYJ", 2, "runway 03, echo 3, runway 14, echo 2, echo 1", "finish 2"},
    {"CYYJ", 3, "sierra 2, sierra 3, sierra 4", "finish 3"},
    {"CYYJ", 4, "sierra 4, echo 5", "finish 4"},
    {"CYYJ", 5, "november 1, runway 09, sierra 5, sierra 4, sierra 3, sierra 2, sierra 1", "finish 5"},
    {"CYYJ", 6, "sierra 1, runway 14, alpha 1", "finish 6"},
    {"CYYJ", 7, "echo 1, golf 2, charlie 1, charlie 2", "finish 7"},
    {"CYYJ", 8, "runway 03, bravo 1", "finish 8"},
    {"CYYJ", 9, "alpha 1, runway 14, sierra 1, sierra 2, sierra 3, sierra 4, sierra 5", "finish 9"},
    {"CYYJ", 10, "sierra 5, runway 09, november 1", "finish 10"},
    {"CYYJ", 11, "bravo 1", "finish 11"},
    {"CYYJ", 12, "runway 03, charlie 2, charlie 1, golf 2, echo 1", "finish 12"},
    {"CYYJ", 13, "echo 1, echo 2, runway 14, echo 3", "finish 13"},
    {"CYYJ", 14, "runway 03, echo 4, sierra 4, sierra 3", "finish 14"},
    {"CYYJ", 15, "echo 5", "finish 15"},
    {"CYYJ", 16, "echo 5, sierra 4, sierra 3, sierra 2, sierra 1, runway 14, alpha 1", "finish 16"},
    {"CYYJ", 17, "echo 5, sierra 4, echo 4, runway 03, echo 3, runway 14, echo 2, golf 1", "finish 17"},
    {"CYYJ", 18, "golf 1, runway 09, golf 4", "finish 18"},
    {"CYYJ", 19, "alpha 1, runway 14, sierra 1, sierra 2, sierra 3, sierra 4", "finish 19"},
    {"CYYJ", 20, "echo 5, echo 6", "finish 20"},
    {"CYPK", 1, "apron 2, apron 1", "finish 3"},
    {"CYPK", 2, "apron 1, charlie 1, charlie 2", "finish 2"},
    {"CYPK", 3, "apron 1", "finish 3"},
    {"CYPK", 4, "bravo 1, bravo 2", "finish 4"},
    {"CYPK", 5, "apron 3, alpha 1", "finish 5"},
    {"CYPK", 6, "runway 08R-26L, alpha 2, alpha 3, apron 6, golf 1, delta 2, delta 3", "finish 6"},
    {"CYPK", 7, "foxtrot 3, foxtrot 2", "finish 7"},
    {"CYPK", 8, "foxtrot 2, runway 36-18, foxtrot 1, delta 4", "finish 8"},
    {"CYPK", 9, "apron 6, golf 1, delta 1", "finish 9"},
    {"CYPK", 10, "delta 1, runway 08R-26L, bravo 2, bravo 1, charlie 1, charlie 2", "finish 10"},
    {"CYPK", 11, "apron 3, apron 2, apron 1, bravo 1, bravo 2", "finish 11"},
    {"CYPK", 12, "bravo 2, runway 08R-26L, delta 1, delta 2, delta 3", "finish 12"},
    {"CYPK", 13, "foxtrot 3, foxtrot 2, runway 36-18, foxtrot 1, delta 4", "finish 13"},
    {"CYPK", 14, "delta 4, runway 08L-26R, delta 3, delta 2, golf 1, apron 6, alpha 3, alpha 2", "finish 14"},
    {"CYPK", 15, "apron 2, alpha 1", "finish 15"},
    {"CYPK", 16, "alpha 1, runway 08R-26L, alpha 2, alpha 3, apron 6, golf 1, delta 2, delta 3", "finish 16"},
    {"CYPK", 17, "runway 36-18, foxtrot 1, delta 4", "finish 17"},
    {"CYPK", 18, "delta 4, runway 08L-26R, delta 3, delta 2, golf 1, apron 6, alpha 3, alpha 2", "finish 18"},
    {"CYPK", 19, "runway 08R-26L, runway 36-18, echo 1", "finish 19"},
    {"CYPK", 20, "echo 1, delta 2, golf 1, apron 6, alpha 3, alpha 2", "finish 20"},
};
// clang-format on

std::string joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

const char* const kAirports[] = {"CYBW", "CYXX", "CYYJ", "CYPK"};

} // namespace

TEST(ZoneRegistry, EachAirportsNamesInLookupOrder) {
    struct Case {
        const char* airport;
        size_t count;
        std::vector<std::pair<size_t, std::string>> at; // position (1-based order) and name
    };
    const Case cases[] = {
        {"CYBW",
         44,
         {{1, "runway 08-26"},
          {2, "runway 35-17"},
          {3, "runway intersection"},
          {4, "apron 1"},
          {5, "alpha 1"},
          {12, "alpha 8"},
          {13, "alpha one"},
          {14, "alpha two"},
          {18, "charlie 4"},
          {21, "delta 3"},
          {24, "golf 1"},
          {25, "finish 1"},
          {44, "finish 20"}}},
        {"CYXX",
         50,
         {{1, "runway 01-19"},
          {2, "runway 07-25"},
          {3, "spoke 1"},
          {8, "spoke 6"},
          {9, "bravo 1"},
          {17, "alpha 8"},
          {18, "alpha one"},
          {22, "charlie four"},
          {23, "charlie one"},
          {24, "charlie 1"},
          {30, "charlie 7"},
          {31, "finish 1"},
          {50, "finish 20"}}},
        {"CYYJ",
         45,
         {{1, "runway 03"},
          {3, "runway 14"},
          {4, "alpha 1"},
          {10, "echo 6"},
          {15, "sierra 5"},
          {19, "golf 4"},
          {20, "delta 1"},
          {22, "charlie 2"},
          {25, "kilo 1"},
          {26, "finish 1"}}},
        {"CYPK",
         47,
         {{1, "runway 36-18"},
          {2, "runway 08R-26L"},
          {3, "runway 08L-26R"},
          {8, "alpha 5"},
          {16, "delta 4"},
          {17, "echo 1"},
          {20, "foxtrot 3"},
          {21, "golf 1"},
          {22, "apron 1"},
          {27, "apron 6"},
          {28, "finish 1"},
          {47, "finish 20"}}},
    };
    for (const Case& c : cases) {
        const auto& names = zoneRegistryNames(c.airport);
        ASSERT_EQ(names.size(), c.count) << c.airport;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), c.count) << "no name twice";
        for (auto& [position, name] : c.at)
            EXPECT_EQ(names[position - 1], name) << c.airport << " #" << position;
    }
    EXPECT_TRUE(zoneRegistryNames("cybw").empty());
    EXPECT_TRUE(zoneRegistryNames("").empty());
}

TEST(RouteTables, EveryLevelOfEveryAirportMatchesItsRow) {
    for (const RouteRow& row : kRoutes) {
        const Route* route = routeOf(row.airport, row.level);
        ASSERT_NE(route, nullptr) << row.airport << " " << row.level;
        EXPECT_EQ(joined(route->allowed), row.allowed) << row.airport << " " << row.level;
        EXPECT_EQ(route->finish, row.finish) << row.airport << " " << row.level;
    }
    EXPECT_EQ(routeOf("CYBW", 0), nullptr);
    EXPECT_EQ(routeOf("CYPK", 21), nullptr);
    EXPECT_EQ(routeOf("EGLL", 1), nullptr);
}

TEST(RouteTables, RoutesNameRegisteredZonesOnceAndNoFinishAmongTheAllowed) {
    for (const char* airport : kAirports) {
        const auto& registered = zoneRegistryNames(airport);
        std::set<std::string> used;
        for (int level = 1; level <= 20; ++level) {
            const Route& route = *routeOf(airport, level);
            std::set<std::string_view> once(route.allowed.begin(), route.allowed.end());
            EXPECT_EQ(once.size(), route.allowed.size()) << airport << " " << level;
            for (std::string_view name : route.allowed) {
                EXPECT_FALSE(name.starts_with("finish")) << airport << " " << level;
                used.emplace(name);
            }
            used.emplace(route.finish);
            for (const std::string& name : used)
                EXPECT_NE(std::find(registered.begin(), registered.end(), name), registered.end()) << name;
        }
        std::vector<std::string> unused;
        for (const std::string& name : registered)
            if (!used.count(name))
                unused.push_back(name);
        const std::map<std::string, std::vector<std::string>> expected{
            {"CYBW", {"alpha 7", "alpha 8", "foxtrot 1", "golf 1"}},
            {"CYXX", {"runway 07-25", "spoke 1", "spoke 2", "spoke 3", "spoke 4", "spoke 5", "spoke 6"}},
            {"CYYJ", {"golf 3", "delta 1", "kilo 1"}},
            {"CYPK", {"alpha 4", "alpha 5", "apron 4", "apron 5", "finish 1"}},
        };
        std::vector<std::string> want = expected.at(airport);
        std::sort(want.begin(), want.end());
        std::sort(unused.begin(), unused.end());
        EXPECT_EQ(unused, want) << airport;
    }
}
