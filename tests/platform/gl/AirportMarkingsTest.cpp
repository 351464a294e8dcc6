/*
 * Turns small airport layouts into marking vertices with buildAirportMarkings and checks where the
 * paint lies, what colour it has and which way its letters read. Most tests start from JSON: the
 * fixture parses it, builds the markings and joins the layers into one flat list, which the tests
 * walk as quads of six vertices. The last test fills the layout structs itself and so goes round
 * the parser. A glyph atlas has to be loaded before anything is built, so the fixture does that
 * first and skips the tests where the bold font is not found.
 */
#include "platform/gl/AirportMarkings.h"

#include "airport/AirportLayout.h"
#include "platform/desktop/FontLocator.h"
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace engine;

struct MarkingsTest : ::testing::Test {
    void SetUp() override {
        const auto bold = findFont(true);
        // One font file serves for both font arguments of the atlas, so a single installed face is
        // enough to run these tests.
        if (bold.empty())
            GTEST_SKIP() << "DejaVu Sans is not installed";
        std::string problem;
        ASSERT_TRUE(atlas.load(bold, bold, problem)) << problem;
    }
    // A layout that fails to parse is reported but does not stop the test: the caller gets an
    // empty list, so a test has to check for paint before it relies on loops over the result.
    std::vector<MarkingVertex> build(const std::string& json) {
        std::string error;
        const auto layout = airport::parseAirportLayout(json, "T.json", error);
        EXPECT_TRUE(layout) << error;
        std::vector<MarkingVertex> all;
        if (layout)
            for (const auto& layer : buildAirportMarkings(*layout, atlas))
                all.insert(all.end(), layer.begin(), layer.end());
        return all;
    }
    // The limit on blue is what keeps white paint out: white at (255, 255, 255) passes the red and
    // green limits and fails the last one.
    static bool isYellow(const MarkingVertex& v) {
        return v.color[0] > 200 && v.color[1] > 150 && v.color[2] < 60;
    }
    // Glyph vertices are told from plain paint by their u coordinate, a negative one meaning that
    // no letter is drawn there.
    static bool isLetter(const MarkingVertex& v) { return v.uv.x >= 0; }
    FontAtlas atlas;
};

// Two solid lines nearest the taxiing aircraft, then two dashed ones, across the taxiway's width.
TEST_F(MarkingsTest, HoldShortLinesAreSolidOnTheTaxiwaySide) {
    // The numbers fit together: a group 2.1 deep centred on z = 1.05 runs from 0 to 2.1, and a
    // width of 18 reaches 9 to either side of x = 0. The checks below add about a millimetre for
    // rounding.
    const auto v =
        build(R"({"airport": "T", "holdShortLines": [{"at": [0, 1.05], "heading": 0, "width": 18}]})");
    ASSERT_FALSE(v.empty());
    size_t nearQuads = 0, farQuads = 0;
    // A quad counts as near or far by its first vertex alone, with z = 1 as the divide. A solid
    // line is one quad, so the near side must give exactly two, while dashes give many.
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
    // Sums are enough, without averages: each glyph adds one top and one bottom to the same end,
    // so the sign of the difference tells which way the letters point.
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
        // The runway runs from z = 0 to z = 1000, so its middle at 500 separates the two
        // designators.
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

// The runway lies along x and is 45 wide, so it covers z from -22.5 to 22.5 where the taxiway
// crosses it. The limit of 22.4 leaves 0.1 for rounding at the edge.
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
        // The runway designators are letters too, but painted on the ground; the height limit
        // leaves only those on the sign.
        if (isLetter(p) && p.position.y > 0.3f) {
            ++signLetters;
            EXPECT_LT(p.position.z, -60)
                << "letters on the south face, towards an aircraft coming from the south";
        }
    }
    EXPECT_GT(yellow, 0u);
    // The hyphen is a glyph like the digits, so "09-27" makes five quads of six vertices.
    EXPECT_EQ(signLetters, 5u * 6u) << "0 9 - 2 7";
}

} // namespace

// The reader refuses such values; the builder, handed them anyway, still ends at once with a
// bounded amount of paint rather than looping on float steps that no longer move.
TEST_F(MarkingsTest, ValuesBeyondAnyAirportStillEndPromptly) {
    const float huge = std::numeric_limits<float>::max(), nan = std::numeric_limits<float>::quiet_NaN();
    // Each helper varies one value and keeps the rest ordinary, so a failing case points at that
    // value.
    auto holdLine = [](float width) {
        airport::AirportLayout layout;
        layout.holdShortLines.push_back({{0, 0}, 0, width, "08-26"});
        return layout;
    };
    auto runway = [](Vec2 far) {
        airport::AirportLayout layout;
        layout.runways.push_back({"08-26", {Vec2(0, 0), far}, {"08", "26"}, 45, {}});
        return layout;
    };
    auto taxiway = [](Vec2 far) {
        airport::AirportLayout layout;
        layout.taxiways.push_back({"Alpha", 18, {{0, 0}, far}});
        return layout;
    };
    // Near 1e9 neighbouring floats are 64 apart, so adding a step of a few metres gives the same
    // number back. NaN fails ordered comparisons whichever way they are written.
    const std::pair<const char*, airport::AirportLayout> cases[] = {
        {"a hold line 1e9 wide", holdLine(1e9f)},
        {"a hold line as wide as a float goes", holdLine(huge)},
        {"a runway end at 1e38", runway({1e38f, 0})},
        {"a centre line point at 1e9", taxiway({0, 1e9f})},
        {"a centre line point at NaN", taxiway({nan, 5})},
    };
    for (const auto& [what, layout] : cases) {
        SCOPED_TRACE(what);
        EXPECT_LT(buildAirportMarkings(layout, atlas).size(), 10'000'000u);
    }
}
