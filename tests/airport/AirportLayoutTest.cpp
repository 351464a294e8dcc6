#include "airport/AirportLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace airport;

std::optional<AirportLayout> parse(const std::string& json, std::string& error) {
    return parseAirportLayout(json, "CODE.json", error);
}

TEST(AirportLayout, ReadsTheWholeFormat) {
    std::string error;
    const auto layout =
        parse(R"({"airport": "CYYJ", "centre": [10, 20], "maxDistance": 1600, "magneticVariation": -16.5,
        "map": {"small": {"origin": [-902, 677], "unitsPerPixel": [1.664, 1.696]}},
        "zoneBand": [-2, 4],
        "runways": [{"name": "09-27", "ends": [[0, 0], [1000, 0]], "designators": ["09", "27"], "width": 45,
                     "markings": ["threshold", "aiming point", "touchdown zone"]}],
        "taxiways": [{"name": "Alpha", "centreline": [[0, 100], [500, 100], [500, 30]]}],
        "aprons": [{"name": "apron 1", "outline": [[0, 0], [10, 0], [10, 10]]}],
        "zones": [{"object": "alpha 3", "kind": "FinishWithNoStop", "display": "Alpha 3",
                   "box": {"centre": [5, 6], "length": 200, "width": 24, "heading": 90}}],
        "holdShortLines": [{"at": [500, 40], "heading": 180, "width": 18, "runway": "09-27"}],
        "signs": [{"at": [510, 45], "heading": 0, "panels": [{"kind": "location", "text": "A"},
                  {"kind": "mandatory", "text": "09-27"}, {"kind": "direction", "text": "B", "arrow": "left"}, {"kind": "direction", "text": "C", "arrow": "upRight"}]}]})",
              error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->centre, Vec2(10, 20));
    EXPECT_EQ(layout->maxDistance, 1600);
    EXPECT_EQ(layout->zoneBand, Vec2(-2, 4));
    EXPECT_EQ(layout->runways.at(0).designators[1], "27");
    EXPECT_FLOAT_EQ(layout->magneticVariation, -16.5f);
    EXPECT_TRUE(layout->runways.at(0).markings.aimingPoint);
    EXPECT_TRUE(layout->runways.at(0).markings.touchdownZone);
    EXPECT_FALSE(layout->runways.at(0).markings.edge) << "only the markings listed";
    EXPECT_EQ(layout->taxiways.at(0).width, 18) << "the usual width when none is given";
    EXPECT_EQ(layout->zones.at(0).kind, "FinishWithNoStop");
    EXPECT_EQ(layout->zones.at(0).box.centre, Vec2(5, 6));
    EXPECT_EQ(layout->zones.at(0).box.heading, 90);
    EXPECT_EQ(layout->signs.at(0).panels.at(1).kind, SignKind::Runway);
    EXPECT_EQ(layout->signs.at(0).panels.at(2).arrow, SignArrow::Left);
    EXPECT_EQ(layout->signs.at(0).panels.at(3).arrow, SignArrow::UpRight);
    EXPECT_FLOAT_EQ(layout->smallMap.unitsPerPixel.y, 1.696f);
    EXPECT_FLOAT_EQ(layout->largeMap.unitsPerPixel.x, 1) << "no large map given";
}

TEST(AirportLayout, ReadsWhatStandsBesideThePavement) {
    std::string error;
    const auto layout = parse(R"({"airport": "X",
        "guardLights": [{"at": [1, 2], "heading": 180}],
        "buildings": [{"kind": "terminal", "name": "terminal", "at": [0, 0], "heading": 90, "size": [300, 36, 14],
                       "gates": 4}, {"kind": "tower", "at": [50, 60]}],
        "parkedAircraft": [{"type": "airliner", "at": [5, 5], "heading": 270}, {"at": [9, 9]}],
        "windsocks": [{"at": [3, 4], "heading": 60}],
        "serviceRoads": [{"name": "ring", "centreline": [[0, 0], [100, 0], [0, 0]]}],
        "vehicles": [{"kind": "fuel truck", "road": "ring", "speed": 7, "start": 0.5}]})",
                              error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->guardLights.at(0).heading, 180);
    const auto& terminal = layout->buildings.at(0);
    EXPECT_EQ(terminal.kind, BuildingKind::Terminal);
    EXPECT_EQ(terminal.gates, 4);
    const LayoutBox ground = footprint(terminal);
    EXPECT_EQ(ground.length, 36 + kGateReach) << "the jet bridges reach out in front";
    EXPECT_EQ(ground.width, 300);
    EXPECT_NEAR(ground.centre.x, kGateReach / 2, 1e-4f) << "towards the front, which looks east";
    EXPECT_EQ(layout->buildings.at(1).kind, BuildingKind::Tower);
    EXPECT_EQ(layout->parkedAircraft.at(0).type, AircraftType::Airliner);
    EXPECT_EQ(layout->parkedAircraft.at(1).type, AircraftType::Light) << "light unless said";
    EXPECT_EQ(layout->serviceRoads.at(0).width, 7);
    EXPECT_EQ(layout->vehicles.at(0).kind, VehicleKind::FuelTruck);
    EXPECT_EQ(layout->vehicles.at(0).road, 0u);
    EXPECT_EQ(layout->windsocks.size(), 1u);
}

TEST(AirportLayout, WhatALayoutLeavesOutIsEmpty) {
    std::string error;
    const auto layout = parse(R"({"airport": "X"})", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_FALSE(layout->centre);
    EXPECT_FALSE(layout->maxDistance);
    EXPECT_EQ(layout->magneticVariation, 0) << "a compass that points true north";
    EXPECT_EQ(layout->zoneBand, Vec2(-1, 5));
    EXPECT_TRUE(layout->zones.empty() && layout->runways.empty() && layout->signs.empty());
}

// "line:column" of the first occurrence of `needle` in `text`.
std::string positionOf(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    const size_t lineStart = text.rfind('\n', at);
    const size_t line =
        1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    const size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
    return std::to_string(line) + ":" + std::to_string(column);
}

// Every bad value is reported at its place: file, line and column of the value (of the object
// that lacks a key), its key path and what is wrong.
TEST(AirportLayout, BadLayoutsNameTheFileThePositionAndTheKey) {
    struct Case {
        const char* json;
        const char* at; // where the message points: the first occurrence of this text
        const char* problem;
    };
    const Case cases[] = {
        {R"({"airport": "X",
  "runways": [{"ends": [[0, 0], [0, 900]], "designators": ["36", "18"], "width": "wide"}]})",
         R"("wide")", "runways[0].width: must be a number"},
        {R"({"airport": "X",
  "runways": [{"ends": [[0, 0], [0, 900]]}]})",
         R"({"ends")", "runways[0].designators: missing"},
        {R"({"airport": "X",
  "taxiways": [{"centreline": [[0, 0], [0, 10]], "width": null}]})",
         "null", "taxiways[0].width: must be a number"},
        {R"({"airport": "X",
  "holdShortLines": [
    {"at": [0, 0], "heading": 1e39}]})",
         "1e39", "holdShortLines[0].heading: must be a finite number"},
        {R"({"airport": "X",
  "zones": [{"object": "a", "kind": "Taxiway", "display": "A",
             "box": {"centre": [0, 0], "length": 10, "width": -5, "heading": 0}}]})",
         "-5", "zones[0].box.width: must be more than 0 and at most 100000"},
        {R"({"airport": "X",
  "zones": [{"object": "a", "kind": "Apron", "display": "A",
             "box": {"centre": [0, 0], "length": 10, "width": 5, "heading": 0}}]})",
         R"("Apron")",
         R"(zones[0].kind: unknown zone kind "Apron" (Taxiway, Runway, Finish or FinishWithNoStop))"},
        {R"({"airport": "X",
  "zones": [{"object": "a", "kind": "Runway", "display": "A", "box": {"centre": [0, 0], "length": 10}}]})",
         R"({"centre")", "zones[0].box.width: missing"},
        {R"({"airport": "X",
  "taxiways": [{"centreline": [[0, 0], [1, "z"]]}]})",
         R"("z")", "taxiways[0].centreline[1][1]: must be a number"},
        {R"({"airport": "X", "aprons": [{"outline": [[0, 0], [1, 1]]}]})", R"([[0, 0], [1, 1]])",
         "aprons[0].outline: must be a list of at least 3 points [x, z]"},
        {R"({"airport": "X", "runways": [{"ends": [[5, 5], [5, 5]], "designators": ["a", "b"]}]})", "[[5, 5]",
         "runways[0].ends: the two ends must differ"},
        {R"({"airport": "X", "centre": [1]})", "[1]", "centre: must be a point [x, z]"},
        {R"({"airport": "X", "maxDistance": 0})", "0}",
         "maxDistance: must be more than 0 and at most 100000"},
        {R"({"airport": "X", "magneticVariation": 190})", "190",
         "magneticVariation: must be degrees east from -180 to 180"},
        {R"({"airport": "X", "magneticVariation": "10E"})", R"("10E")",
         "magneticVariation: must be a number"},
        // values too large to be an airport's: what is drawn and planned from them would not end
        {R"({"airport": "X", "holdShortLines": [{"at": [0, 0], "heading": 0, "width": 1e9}]})", "1e9",
         "holdShortLines[0].width: must be more than 0 and at most 1000"},
        {R"({"airport": "X", "runways": [{"ends": [[1e38, 0], [5, 5]], "designators": ["a", "b"]}]})", "1e38",
         "runways[0].ends[0][0]: must lie within 1000000 of 0"},
        {R"({"airport": "X", "taxiways": [{"centreline": [[0, 0], [0, -1e9]]}]})", "-1e9",
         "taxiways[0].centreline[1][1]: must lie within 1000000 of 0"},
        {R"({"airport": "X", "zoneBand": [5, -1]})", "[5, -1]",
         "zoneBand: the bottom must lie below the top"},
        {R"({"airport": "X", "signs": {}})", "{}", "signs: must be a list"},
        {R"({"airport": "X", "signs": [{"at": [0, 0], "heading": 0, "panels": [{"kind": "stop", "text": "A"}]}]})",
         R"("stop")",
         R"(signs[0].panels[0].kind: unknown sign kind "stop" (mandatory, location or direction))"},
        {R"({"airport": "X", "map": {"large": {"origin": [0, 0], "unitsPerPixel": [0, 1]}}})", "[0, 1]",
         "map.large.unitsPerPixel: must not be 0"},
        {R"({"airport": "X", "map": []})", "[]", "map: must be an object"},
        {R"({"airport": "X", "buildings": [{"kind": "church", "at": [0, 0], "size": [1, 1, 1]}]})",
         R"("church")",
         R"(buildings[0].kind: unknown building kind "church" (terminal, hangar, service, fuel or tower))"},
        {R"({"airport": "X", "buildings": [{"kind": "hangar", "at": [0, 0], "size": [10, 10]}]})", "[10, 10]",
         "buildings[0].size: must be a list of at least 3 sizes [width, depth, height]"},
        {R"({"airport": "X", "buildings": [{"kind": "terminal", "at": [0, 0], "size": [9, 9, 9], "gates": 2.5}]})",
         "2.5", "buildings[0].gates: must be a whole number from 0 to 8"},
        {R"({"airport": "X", "parkedAircraft": [{"type": "glider", "at": [0, 0]}]})", R"("glider")",
         R"(parkedAircraft[0].type: unknown aircraft type "glider" (airliner or light))"},
        {R"({"airport": "X", "serviceRoads": [{"name": "loop", "centreline": [[0, 0], [9, 0]]}],
  "vehicles": [{"kind": "van", "road": "ring"}]})",
         R"("ring")", R"(vehicles[0].road: no service road "ring" in serviceRoads)"},
        {R"({"airport": "X", "serviceRoads": [{"name": "loop", "centreline": [[0, 0], [9, 0]]}],
  "vehicles": [{"kind": "van", "road": "loop", "start": 2}]})",
         "2}", "vehicles[0].start: must be a share of the road from 0 to 1"},
        {R"({"runways": []})", R"({"runways")", "airport: missing"},
        {R"(["X"])", R"(["X"])", "the layout: must be an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.json, error)) << c.json;
        EXPECT_EQ(error, "CODE.json:" + positionOf(c.json, c.at) + ": " + c.problem);
    }
}

TEST(AirportLayout, TextThatIsNotJsonNamesTheFile) {
    std::string error;
    EXPECT_FALSE(parse("{\n  \"airport\": ", error));
    EXPECT_EQ(error.rfind("CODE.json:2:", 0), 0u) << error;
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
    EXPECT_FALSE(parse(R"({"airport": "X", "maxDistance": 1e400})", error));
    EXPECT_EQ(error.rfind("CODE.json:1:", 0), 0u) << "names the position: " << error;
    EXPECT_NE(error.find("1e400"), std::string::npos) << "names the value: " << error;
    EXPECT_FALSE(readAirportLayout("/nonexistent/CODE.json", error));
    EXPECT_EQ(error, "/nonexistent/CODE.json: cannot read the airport layout");
}

} // namespace
