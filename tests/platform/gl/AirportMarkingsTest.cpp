#include "platform/gl/AirportMarkings.h"

#include "airport/AirportLayout.h"
#include "platform/desktop/FontLocator.h"
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace engine;

std::optional<AirportLayout> parse(const std::string& json, std::string& error) {
    return parseAirportLayout(json, "CODE.json", error);
}

TEST(AirportLayout, ReadsWhatTheRendererDraws) {
    std::string error;
    const auto layout = parse(R"({"airport": "CYYJ",
        "map": {"small": {"origin": [-902, 677], "unitsPerPixel": [1.664, 1.696]}},
        "runways": [{"name": "09-27", "ends": [[0, 0], [1000, 0]], "designators": ["09", "27"], "width": 45}],
        "taxiways": [{"name": "Alpha", "centreline": [[0, 100], [500, 100], [500, 30]]}],
        "aprons": [{"name": "apron 1", "outline": [[0, 0], [10, 0], [10, 10]]}],
        "holdShortLines": [{"at": [500, 40], "heading": 180, "width": 18, "runway": "09-27"}],
        "signs": [{"at": [510, 45], "heading": 0, "panels": [{"kind": "location", "text": "A"},
                  {"kind": "mandatory", "text": "09-27"}, {"kind": "direction", "text": "B", "arrow": "left"}, {"kind": "direction", "text": "C", "arrow": "upRight"}]}]})",
                              error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->runways.at(0).designators[1], "27");
    EXPECT_EQ(layout->taxiways.at(0).width, 18) << "the usual width when none is given";
    EXPECT_EQ(layout->signs.at(0).panels.at(1).kind, SignKind::Runway);
    EXPECT_EQ(layout->signs.at(0).panels.at(2).arrow, SignArrow::Left);
    EXPECT_EQ(layout->signs.at(0).panels.at(3).arrow, SignArrow::UpRight);
    EXPECT_FLOAT_EQ(layout->smallMap.unitsPerPixel.y, 1.696f);
    EXPECT_FLOAT_EQ(layout->largeMap.unitsPerPixel.x, 1) << "no large map given";
}

TEST(AirportLayout, BadLayoutsNameTheFileAndTheValue) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"runways": []})", "CODE.json: layout: missing \"airport\""},
        {R"({"airport": "X", "runways": [{"ends": [[0, 0]], "designators": ["a", "b"]}]})",
         "CODE.json: runways[0].ends: expected at least 2 points"},
        {R"({"airport": "X", "taxiways": [{"centreline": [[0, 0], [1, "z"]]}]})",
         "CODE.json: taxiways[0].centreline[1]: expected a number"},
        {R"({"airport": "X", "signs": [{"at": [0, 0], "heading": 0, "panels": [{"kind": "stop", "text": "A"}]}]})",
         "CODE.json: signs[0].panels[0].kind: unknown sign kind \"stop\" (mandatory, location or direction)"},
        {R"({"airport": "X", "map": {"large": {"origin": [0, 0], "unitsPerPixel": [0, 1]}}})",
         "CODE.json: map.large.unitsPerPixel: must not be 0"},
        {R"({"airport": )", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.json, error)) << c.json;
        if (c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_EQ(error.rfind("CODE.json: not JSON", 0), 0u) << error;
    }
}

struct MarkingsTest : ::testing::Test {
    void SetUp() override {
        const auto bold = findFont(true);
        if (bold.empty())
            GTEST_SKIP() << "DejaVu Sans is not installed";
        std::string problem;
        ASSERT_TRUE(atlas.load(bold, bold, problem)) << problem;
    }
    std::vector<MarkingVertex> build(const std::string& json) {
        std::string error;
        const auto layout = parseAirportLayout(json, "T.json", error);
        EXPECT_TRUE(layout) << error;
        return layout ? buildAirportMarkings(*layout, atlas) : std::vector<MarkingVertex>{};
    }
    static bool isYellow(const MarkingVertex& v) {
        return v.color[0] > 200 && v.color[1] > 150 && v.color[2] < 60;
    }
    static bool isLetter(const MarkingVertex& v) { return v.uv.x >= 0; }
    FontAtlas atlas;
};

// Two solid lines nearest the taxiing aircraft, then two dashed ones, across the taxiway's width.
TEST_F(MarkingsTest, HoldShortLinesAreSolidOnTheTaxiwaySide) {
    const auto v =
        build(R"({"airport": "T", "holdShortLines": [{"at": [0, 1.05], "heading": 0, "width": 18}]})");
    ASSERT_FALSE(v.empty());
    size_t nearQuads = 0, farQuads = 0;
    for (size_t i = 0; i < v.size(); i += 6) {
        for (size_t k = i; k < i + 6; ++k) {
            EXPECT_TRUE(isYellow(v[k]));
            EXPECT_LE(std::abs(v[k].position.x), 9.001f);
            EXPECT_GE(v[k].position.z, -0.001f) << "centred on its point";
            EXPECT_LE(v[k].position.z, 2.101f);
        }
        (v[i].position.z < 1.0f ? nearQuads : farQuads)++;
    }
    EXPECT_EQ(nearQuads, 2u) << "two unbroken lines";
    EXPECT_GE(farQuads, 8u) << "two lines of dashes";
}

// The designator reads from the approach: letters stand pointing down the runway from each end.
TEST_F(MarkingsTest, DesignatorsReadFromEachApproach) {
    const auto v =
        build(R"({"airport": "T", "runways": [{"ends": [[0, 0], [0, 1000]], "designators": ["36", "18"]}]})");
    float southTop = 0, southBottom = 0, northTop = 0, northBottom = 0;
    int south = 0, north = 0;
    // each glyph quad: the vertex with the smallest v (top of the letter) against the largest
    for (size_t i = 0; i < v.size(); i += 6) {
        if (!isLetter(v[i]))
            continue;
        auto lo = std::min_element(v.begin() + i, v.begin() + i + 6,
                                   [](auto& a, auto& b) { return a.uv.y < b.uv.y; });
        auto hi = std::max_element(v.begin() + i, v.begin() + i + 6,
                                   [](auto& a, auto& b) { return a.uv.y < b.uv.y; });
        if (lo->position.z < 500) {
            southTop += lo->position.z, southBottom += hi->position.z, ++south;
        } else {
            northTop += lo->position.z, northBottom += hi->position.z, ++north;
        }
    }
    ASSERT_EQ(south, 2) << "two glyphs at the south end";
    ASSERT_EQ(north, 2);
    EXPECT_GT(southTop, southBottom) << "from the south the tops of the letters point north";
    EXPECT_LT(northTop, northBottom) << "from the north they point south";
}

TEST_F(MarkingsTest, TaxiwayLinesStopAtRunwaysAndSignsFaceTheirReader) {
    const auto v = build(R"({"airport": "T",
        "runways": [{"ends": [[-500, 0], [500, 0]], "designators": ["09", "27"], "width": 45}],
        "taxiways": [{"centreline": [[0, -200], [0, 200]], "width": 18}],
        "signs": [{"at": [20, -60], "heading": 180, "panels": [{"kind": "mandatory", "text": "09-27"}]}]})");
    size_t yellow = 0, signLetters = 0;
    for (const auto& p : v) {
        if (isYellow(p)) {
            ++yellow;
            EXPECT_GT(std::abs(p.position.z), 22.4f) << "no taxiway paint on the runway";
        }
        if (isLetter(p) && p.position.y > 0.3f) {
            ++signLetters;
            EXPECT_LT(p.position.z, -60)
                << "letters on the south face, towards an aircraft coming from the south";
        }
    }
    EXPECT_GT(yellow, 0u);
    EXPECT_EQ(signLetters, 5u * 6u) << "0 9 - 2 7";
}

} // namespace
