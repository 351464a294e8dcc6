// The distance switches and the dashed marking through the real frame loop.
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "scenery/DrawDashedLineAndSemiCircle.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

using engine::GameObject;
using engine::Vec3;

// Runs distance-driven scenery through real frames and checks which renderers are enabled, then
// checks the lines and textures that the dashed marking builds. load() wraps the given objects in
// a scene that already has a camera at the origin; a test then moves that camera or an object and
// reads shown(). A switch takes effect when a frame runs, so cameraTo() steps once itself, while a
// test that moves an object must call step() before it reads the result.
class DistanceSwitchTest : public ::testing::Test {
protected:
    void load(const std::string& objects) {
        ASSERT_TRUE(t.loadJson(R"({"objects": [
            {"name": "camera", "position": [0, 0, 0], "components": [{"type": "Camera"}]}, )" +
                               objects + "]}"));
        // A failed ASSERT returns from load() only; the test that called it carries on with its
        // next line.
        ASSERT_EQ(t.log.errorCount(), 0u);
    }
    void cameraTo(Vec3 p) {
        t.find("camera")->transform().setPosition(p);
        t.step();
    }
    bool shown(const std::string& name) {
        // Hidden means a disabled renderer, not an inactive object, so a missing MeshRenderer
        // would make this dereference null.
        return t.find(name)->getComponent<engine::MeshRenderer>()->enabled();
    }

    TestRuntime t;
};

TEST_F(DistanceSwitchTest, LODDynamicsHidesFromItsDistanceOnAndFollowsAMovingObject) {
    load(
        R"({"name": "car", "position": [0, 0, 0], "components": [{"type": "MeshRenderer"}, {"type": "LODDynamics"}]})");
    // The limit is a straight-line distance of 800 with height included: (480, 640, 0) is exactly
    // 800 away and hides the car, while (0, 799, 10) is about 799.06 away and still shows it.
    const std::vector<std::pair<Vec3, bool>> cases = {{{0, 0, 799.9f}, true},
                                                      {{0, 0, 800}, false},
                                                      {{480, 640, 0}, false},
                                                      {{0, 799, 10}, true},
                                                      {{0, 0, 1e4f}, false}};
    for (auto [camera, visible] : cases) {
        cameraTo(camera);
        EXPECT_EQ(shown("car"), visible) << camera.x << " " << camera.y << " " << camera.z;
    }
    // Brings the car back into view first, so that the hiding below can come only from the car's
    // own move.
    cameraTo({0, 0, 0});
    ASSERT_TRUE(shown("car"));
    t.find("car")->transform().setPosition({0, 0, 900});
    t.step();
    EXPECT_FALSE(shown("car")) << "the object's own position is read each frame";
}

TEST_F(DistanceSwitchTest, LODGroundShowsOnlyFromSixHundredUnitsAwayHorizontally) {
    load(
        R"({"name": "hill", "position": [100, 30, 50], "components": [{"type": "MeshRenderer"}, {"type": "LODGround"}]})");
    // Only x and z count. The last case is 360 and 480 across, which makes exactly 600, and the
    // two cameras right above and below the hill measure 0 whatever their height.
    const std::vector<std::pair<Vec3, bool>> cases = {
        {{700, 0, 50}, true},     // exactly 600: shown
        {{699.9f, 0, 50}, false}, // within
        {{100, 5000, 50}, false}, // straight above, at any height
        {{100, -300, 50}, false},
        {{100, 40, 700}, true},
        {{100 + 360, 9000, 50 + 480}, true}, // 600 across, height ignored
    };
    for (auto [camera, visible] : cases) {
        cameraTo(camera);
        EXPECT_EQ(shown("hill"), visible) << camera.x << " " << camera.y << " " << camera.z;
    }
}

TEST_F(DistanceSwitchTest, LODGroundMeasuresFromTheCentreOfTheRenderersBounds) {
    // a plane's bounds centre at its origin; moved later, it keeps the centre it had at start-up
    load(
        R"({"name": "field", "position": [0, 0, 1000], "components": [{"type": "MeshRenderer", "mesh": "plane"}, {"type": "LODGround"}]})");
    cameraTo({0, 0, 400});
    EXPECT_TRUE(shown("field"));
    // The field now lies level with the camera, so a fresh measurement would give 0 and hide it.
    // It stays shown because the distance still runs to z = 1000, the 600 units of the step
    // before.
    t.find("field")->transform().setPosition({0, 0, 400});
    t.step();
    EXPECT_TRUE(shown("field"));
}

TEST_F(DistanceSwitchTest, LODSpecialCaseStandsInWhileTheHighDetailCloneIsHidden) {
    // The template gets an offset, a 45 degree turn and its own dist_far of 100, so the checks can
    // tell that the clone drops the first two and keeps the third.
    load(R"({"name": "detail", "active": false, "position": [5, -100, 0], "rotation": [0, 45, 0],
             "components": [{"type": "MeshRenderer"}, {"type": "LODDynamics", "dist_far": 100}]},
            {"name": "hangar", "position": [0, 0, 0], "components": [{"type": "MeshRenderer"},
             {"type": "LODSpecialCase", "highDetailObject": "detail", "dist": 400}]})");
    GameObject* hangar = t.find("hangar");
    GameObject* clone = hangar->child("hiPoly");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->transform().localPosition(), Vec3(0, 0, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. No rotation
    // gives |w| = 1, while a leftover 45 degrees would give about 0.924.
    EXPECT_NEAR(std::abs(clone->transform().localRotation().w), 1, 1e-6f);
    EXPECT_FALSE(t.find("detail")->activeSelf()) << "the template stays as it is";

    struct Case {
        float distance;
        bool high, low;
    };
    // Three bands: the clone below 100, the hangar's own mesh from there to below 400, and neither
    // from 400 on. The closing 10 comes after 2000 to show that the clone returns once both have
    // been hidden.
    const std::vector<Case> cases = {{50, true, false},  {99, true, false},   {150, false, true},
                                     {399, false, true}, {400, false, false}, {2000, false, false},
                                     {10, true, false}};
    for (const Case& c : cases) {
        cameraTo({0, 0, c.distance});
        EXPECT_EQ(clone->getComponent<engine::MeshRenderer>()->enabled(), c.high) << c.distance;
        EXPECT_EQ(shown("hangar"), c.low) << c.distance;
    }
}

TEST_F(DistanceSwitchTest, TheDashedMarkingIsALineAndASemicircleOfTiledDashes) {
    load(R"({"name": "marking", "components": [{"type": "DrawDashedLineAndSemiCircle",
             "lineLength": 30, "semicircleRadius": 12, "lineWidth": 0.5}]})");
    GameObject* marking = t.find("marking");
    auto* line = marking->child("DashedLine")->getComponent<engine::LineRenderer>();
    auto* arc = marking->child("DashedSemiCircle")->getComponent<engine::LineRenderer>();
    ASSERT_TRUE(line && arc);

    EXPECT_EQ(line->positions, (std::vector<Vec3>{{-15, 0, 0}, {15, 0, 0}}));
    // 51 points make 50 segments over the half circle, so index 25 is the top of the arc at 90
    // degrees, (0, 12).
    ASSERT_EQ(arc->positionCount(), 51);
    EXPECT_EQ(arc->positions.front(), Vec3(12, 0, 0));
    EXPECT_NEAR(arc->positions[25].x, 0, 1e-5f);
    EXPECT_NEAR(arc->positions[25].y, 12, 1e-5f);
    EXPECT_NEAR(arc->positions.back().x, -12, 1e-5f);
    EXPECT_NEAR(arc->positions.back().y, 0, 1e-5f);
    for (int i = 0; i <= 50; ++i)
        EXPECT_NEAR(glm::length(arc->positions[i]), 12, 1e-4f) << i;

    for (auto* r : {line, arc}) {
        // The points are relative to the marking, so the lines move and turn with it.
        EXPECT_FALSE(r->useWorldSpace);
        EXPECT_FALSE(r->loop);
        EXPECT_EQ(r->numCapVertices, 0);
        EXPECT_EQ(r->textureMode, engine::LineTextureMode::Tile);
        EXPECT_EQ(r->material.shader, "Unlit/Texture");
        EXPECT_EQ(r->startWidth, 0.5f);
        EXPECT_EQ(r->endWidth, 0.5f);
        ASSERT_TRUE(r->material.mainTexture);
    }
    EXPECT_EQ(line->startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(arc->endColor, (engine::Color{0, 0, 1, 1}));
    // One texture holds a single dash and gap, which Tile mode repeats along the line, so its
    // width is their sum: 10 + 10 = 20 here and 5 + 10 = 15 for the arc.
    EXPECT_EQ(line->material.mainTexture->width(), 20) << "dash 10, gap 10";
    EXPECT_EQ(arc->material.mainTexture->width(), 15) << "dash 5, gap 10";
}

TEST(DashTexture, HoldsTheDashThenTheGap) {
    struct Case {
        int dash, gap;
    };
    // Covers a dash shorter than its gap, equal parts, no gap at all and no dash at all.
    for (Case c : {Case{5, 10}, Case{10, 10}, Case{1, 0}, Case{0, 3}}) {
        const engine::Color red{1, 0, 0, 1}, clear{0, 0, 0, 0};
        // The gap's colour is passed before the dash's. Swapping the two would invert the pattern.
        auto texture = scenery::DrawDashedLineAndSemiCircle::GenerateDashTexture(c.dash, c.gap, clear, red);
        ASSERT_EQ(texture->width(), std::max(1, c.dash + c.gap));
        EXPECT_EQ(texture->height(), 1);
        for (int x = 0; x < c.dash + c.gap; ++x)
            EXPECT_EQ(texture->pixel(x, 0), x < c.dash ? red : clear)
                << c.dash << "/" << c.gap << " pixel " << x;
    }
}

} // namespace
