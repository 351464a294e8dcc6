// The check of what an airport shows beside the judgement, on a small field: a runway along x, Alpha
// leaving it southwards past its holding position, and Bravo crossing Alpha further south. The
// field as written is clean; each case spoils one thing and expects the check to name it.
#include "app/SceneryCheck.h"

#include "app/LayoutPlanner.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

const char* const kField = R"({"airport": "TEST",
  "runways": [{"name": "09-27", "ends": [[-500, 0], [500, 0]], "designators": ["09", "27"], "width": 45}],
  "taxiways": [{"name": "Alpha", "centreline": [[0, 0], [0, -300]]},
               {"name": "Bravo", "centreline": [[-300, -200], [300, -200]]}],
  "zones": [
    {"object": "runway 09-27", "kind": "Runway", "display": "09-27",
     "box": {"centre": [0, 0], "length": 1000, "width": 60, "heading": 90}},
    {"object": "alpha 1", "kind": "Taxiway", "display": "Alpha 1",
     "box": {"centre": [0, -110], "length": 160, "width": 24, "heading": 0}},
    {"object": "alpha 2", "kind": "Taxiway", "display": "Alpha 2",
     "box": {"centre": [0, -256], "length": 88, "width": 24, "heading": 0}},
    {"object": "bravo 1", "kind": "Taxiway", "display": "Bravo 1",
     "box": {"centre": [-156, -200], "length": 288, "width": 24, "heading": 90}},
    {"object": "bravo 2", "kind": "Taxiway", "display": "Bravo 2",
     "box": {"centre": [156, -200], "length": 288, "width": 24, "heading": 90}}],
  "holdShortLines": [{"at": [0, -40], "heading": 0, "width": 18, "runway": "09-27"}],
  "signs": [
    {"at": [-16, -40], "heading": 180, "panels": [{"kind": "location", "text": "A1"},
                                                  {"kind": "mandatory", "text": "09-27"}]},
    {"at": [15, -40], "heading": 180, "panels": [{"kind": "mandatory", "text": "09-27"}]},
    {"at": [-16, -240], "heading": 180, "panels": [{"kind": "location", "text": "A2"},
                                                   {"kind": "direction", "text": "B2", "arrow": "right"}]}],
  "guardLights": [{"at": [-25, -43], "heading": 180}, {"at": [23, -43], "heading": 180}],
  "buildings": [{"kind": "hangar", "at": [-150, -100], "heading": 90, "size": [40, 30, 10]}],
  "serviceRoads": [{"name": "ring", "centreline": [[-200, -120], [-100, -120]]}],
  "vehicles": [{"kind": "van", "road": "ring"}]})";

// Level 1 comes up Alpha from the south and turns east onto Bravo.
const std::vector<PlannedWay> kWays = {{1, {0, -290}, {{0, -200}, {300, -200}}}};

std::vector<std::string> check(const std::function<void(Json&)>& spoil) {
    Json field = Json::parse(kField);
    spoil(field);
    std::string error;
    auto layout = airport::parseAirportLayout(field.dump(), "TEST.json", error);
    EXPECT_TRUE(layout) << error;
    return layout ? checkScenery(LayoutPlanner(*layout), "TEST", kWays) : std::vector<std::string>{};
}

TEST(SceneryCheck, TheFieldAsWrittenIsClean) {
    const auto failures = check([](Json&) {});
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST(SceneryCheck, NamesWhatStandsWrongOrIsMissing) {
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        const char* failure;
    };
    const std::vector<Case> cases = {
        {"a hangar on Bravo",
         [](Json& f) {
             f["buildings"][0]["at"] = {-150, -190};
         },
         "TEST building \"1\" (-150, -190): stands in zone \"bravo 1\""},
        {"a road across Alpha",
         [](Json& f) {
             f["serviceRoads"][0]["centreline"] = {{-50, -120}, {50, -120}};
         },
         "TEST service road \"ring\" (vehicle 1) from (-50, -120) to (50, -120): runs through zone \"alpha "
         "1\""},
        {"a windsock by the runway",
         [](Json& f) {
             f["windsocks"] = {{{"at", {200, -25}}}};
         },
         "TEST windsock 1 (200, -23): stands in zone \"runway 09-27\""},
        {"a direction sign in the runway's zone",
         [](Json& f) {
             f["signs"].push_back({{"at", {-60, -25}},
                                   {"heading", 180},
                                   {"panels", {{{"kind", "direction"}, {"text", "A"}, {"arrow", "up"}}}}});
         },
         "TEST sign \"A\" at (-60, -25): stands in zone \"runway 09-27\""},
        {"a holding position's sign on the taxiway",
         [](Json& f) {
             f["signs"][1]["at"] = {5, -40};
         },
         "TEST sign \"09-27\" at (5, -40): stands in the pavement of taxiway Alpha"},
        {"the left sign short of its line",
         [](Json& f) {
             f["signs"][0]["at"] = {-16, -51};
         },
         "TEST holding position (0, -40): its left sign stands 10 short of its line"},
        {"a sign on Bravo's edge",
         [](Json& f) {
             f["signs"][2]["at"] = {-16, -209};
         },
         "TEST sign \"A2\" at (-16, -209): stands in the pavement of taxiway Bravo"},
        {"no sign on the right", [](Json& f) { f["signs"].erase(1); },
         "TEST holding position (0, -40): no runway holding position sign on its right"},
        {"a wig-wag facing the runway", [](Json& f) { f["guardLights"][0]["heading"] = 0; },
         "TEST wig-wag (-25, -43): does not face the aircraft approaching (0, -40)"},
        {"a wig-wag on its sign",
         [](Json& f) {
             f["guardLights"][0]["at"] = {-16, -40};
         },
         "TEST wig-wag (-16, -40): stands on the sign at (-16, -40)"},
        {"a wig-wag beyond the line",
         [](Json& f) {
             f["guardLights"][1]["at"] = {23, -35};
         },
         "TEST wig-wag (23, -35): stands on the runway's side of (0, -40)"},
        {"no sign at the turn", [](Json& f) { f["signs"].erase(2); },
         "TEST level 1: the route turns at (0, -200) from Alpha 2 into Bravo 2 with no sign for the aircraft "
         "arriving from (0, -290)"},
        {"the turn's sign facing away", [](Json& f) { f["signs"][2]["heading"] = 0; },
         "TEST level 1: the route turns at (0, -200) from Alpha 2 into Bravo 2 with no sign for the aircraft "
         "arriving from (0, -290)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failures = check(c.spoil);
        ASSERT_EQ(failures.size(), 1u) << (failures.empty() ? "none" : failures.front());
        EXPECT_EQ(failures.front(), c.failure);
    }
}

TEST(SceneryCheck, AnApronBesideTheTaxiwayExcusesThatSidesSign) {
    const auto failures = check([](Json& f) {
        f["signs"].erase(1);
        f["aprons"] = {{{"name", "apron"}, {"outline", {{12, -30}, {80, -30}, {80, -90}, {12, -90}}}}};
        f["guardLights"].erase(1);
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
}

} // namespace
