// The runway lamps coloured for the eye that sees them: the glide-path unit by the eye's angle
// above it, the centre line and edge lamps by how much runway lies ahead of the eye.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scenery/LampColours.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;

// A fitting at (x, z): a housing and a lit lens, as the airport's prefabs have them.
std::string fitting(float x, float z) {
    return R"({"name": "lamp", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "children": [
        {"name": "housing", "components": [{"type": "MeshRenderer", "mesh": "cube"}]},
        {"name": "lens", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "sphere",
          "materials": [{"shader": "Emissive", "colors": {"_Color": [0, 0, 1], "_EmissionColor": [0, 0, 1]}}]}]}]})";
}

std::string eyeAt(float x, float y, float z) {
    return R"({"name": "eye", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(z) + R"(], "components": [{"type": "Camera"}]})";
}

// One letter a lamp, in child order: R red, W white, Y yellow, ? anything else.
std::string colours(const GameObject& group) {
    std::string out;
    for (const auto& lamp : group.children()) {
        const Color c =
            lamp->child("lens")->getComponent<engine::MeshRenderer>()->materials[0].color("_Color");
        out += c == scenery::kLampRed      ? 'R'
               : c == scenery::kLampWhite  ? 'W'
               : c == scenery::kLampYellow ? 'Y'
                                           : '?';
    }
    return out;
}

TEST(GlidePathLights, EachLampIsWhiteAboveItsAngleAndRedBelowIt) {
    const struct {
        float degrees; // the eye above the unit, 600 units out
        const char* seen;
    } cases[] = {{4.0f, "WWWW"}, {3.3f, "RWWW"}, {3.0f, "RRWW"},
                 {2.7f, "RRRW"}, {2.0f, "RRRR"}, {0.3f, "RRRR"}}; // 0.3: a pilot taxiing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        TestRuntime t;
        std::string lamps;
        for (int k = 0; k < 4; ++k) // from the runway outward, 9 units apart
            lamps += (k ? "," : "") + fitting(-9.0f * static_cast<float>(k), 0);
        const float height = 0.5f + 600.0f * std::tan(c.degrees * 3.14159265f / 180.0f);
        ASSERT_TRUE(t.loadJson(R"({"objects": [)" + eyeAt(0, height, -600) + R"(,
            {"name": "unit", "components": [{"type": "GlidePathLights"}], "children": [)" +
                               lamps + "]}]}"));
        t.step();
        EXPECT_EQ(colours(*t.find("unit")), c.seen);
    }
}

TEST(RunwayLightColours, TheEyeSeesTheCodingOfTheEndAheadOfIt) {
    // a runway 2,000 long from z = 0 to z = 2,000; centre lamps every 100 from 50, edge lamps every
    // 200 from 100; red within 300 of the end ahead, red and white in turn within 900, yellow edges
    // within 600
    std::string centre, edges;
    for (int i = 0; i < 20; ++i)
        centre += (i ? "," : "") + fitting(0, 50.0f + 100.0f * static_cast<float>(i));
    for (int i = 0; i < 10; ++i)
        edges += (i ? "," : "") + fitting(25, 100.0f + 200.0f * static_cast<float>(i));
    const struct {
        float eyeZ;
        const char *centre, *edges;
    } cases[] = {
        {-10, "WWWWWWWWWWWRWRWRWRRR", "WWWWWWWYYY"},  // lined up at the near end
        {2010, "RRRRWRWRWWWWWWWWWWWW", "YYYWWWWWWW"}, // at the far end, the other way
        {1000, "RRRRWRWRWWWRWRWRWRRR", "YYYWWWWYYY"}, // halfway: the lamps behind face the other way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eyeZ);
        TestRuntime t;
        ASSERT_TRUE(t.loadJson(R"({"objects": [)" + eyeAt(0, 3, c.eyeZ) + R"(,
            {"name": "runway", "components": [{"type": "RunwayLightColours", "ends": [[0, 0], [0, 2000]],
              "centreLights": "/runway/centre", "edgeLights": "/runway/edges",
              "redWithin": 300, "alternateWithin": 900, "cautionWithin": 600}],
             "children": [{"name": "centre", "children": [)" +
                               centre + R"(]}, {"name": "edges", "children": [)" + edges + "]}]}]}"));
        t.step();
        // lamps that are white both ways are left as they came: blue here
        std::string centreSeen = colours(*t.find("centre")), edgesSeen = colours(*t.find("edges"));
        for (char& k : centreSeen)
            k = k == '?' ? 'W' : k;
        for (char& k : edgesSeen)
            k = k == '?' ? 'W' : k;
        EXPECT_EQ(centreSeen, c.centre);
        EXPECT_EQ(edgesSeen, c.edges);
    }
}

} // namespace
