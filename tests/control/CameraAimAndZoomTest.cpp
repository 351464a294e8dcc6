#include "control/CameraAimAndZoom.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

class AimAndZoom : public ::testing::Test {
protected:
    void load(Vec3 rotation = {10, 30, 0}, float fieldOfView = 40, const std::string& settings = "") {
        const std::string json =
            R"({"objects": [{"name": "Cam", "rotation": [)" + std::to_string(rotation.x) + ", " +
            std::to_string(rotation.y) + ", " + std::to_string(rotation.z) +
            R"(], "components": [{"type": "Camera", "fieldOfView": )" + std::to_string(fieldOfView) +
            R"(}, {"type": "CameraAimAndZoom")" + settings + "}]}]}";
        ASSERT_TRUE(t.loadJson(json));
        camera = t.component<engine::Camera>("Cam");
    }
    void frame(std::vector<Touch> touches, float dt = 1.0f / 60.0f) {
        t.runtime->input().setTouches(std::move(touches));
        t.step(dt);
    }
    // A one-finger drag: down, one move of `delta` pixels, up.
    void drag(Vec2 delta) {
        frame({{0, {500, 300}, {0, 0}, TouchPhase::Began}});
        frame({{0, Vec2(500, 300) + delta, delta, TouchPhase::Moved}});
        t.runtime->input().setTouches({});
    }
    // Two fingers on a horizontal line, from `from` to `to` pixels apart in one frame.
    void pinch(float from, float to) {
        const float move = (to - from) / 2;
        frame({{0, {640 - to / 2, 360}, {-move, 0}, TouchPhase::Moved},
               {1, {640 + to / 2, 360}, {move, 0}, TouchPhase::Moved}});
    }
    Vec3 euler() { return t.find("Cam")->transform().eulerAngles(); }

    TestRuntime t;
    engine::Camera* camera = nullptr;
};

void expectAngles(Vec3 actual, Vec3 expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "axis " << i;
}

TEST_F(AimAndZoom, OneFingerDragTurnsTheViewAndReleaseEasesItHome) {
    load();
    drag({0, 100}); // upwards: +20 degrees of pitch
    expectAngles(euler(), {30, 30, 0});
    drag({50, 0}); // to the right: -10 degrees of yaw; no frame without fingers since the first drag
    expectAngles(euler(), {30, 20, 0});
    frame({}, 0.1f); // half way home, to where the first finger went down: t = 0.1 × 5
    expectAngles(euler(), {20, 25, 0});
    for (int i = 0; i < 600; ++i)
        frame({});
    expectAngles(euler(), {10, 30, 0});
}

TEST_F(AimAndZoom, PinchChangesTheFieldOfViewWithinItsLimits) {
    load();
    pinch(300, 200); // closer: wider by 10 degrees
    EXPECT_NEAR(camera->fieldOfView, 50, 1e-4);
    pinch(300, 100);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-4);
    pinch(100, 900); // spreading zooms in, no further than 20
    EXPECT_NEAR(camera->fieldOfView, 20, 1e-4);
    frame({}, 0.1f);
    EXPECT_NEAR(camera->fieldOfView, 30, 1e-4) << "home is the start-up zoom of 40";
}

TEST_F(AimAndZoom, HomeZoomOutsideTheLimitsIsRestoredAfterAPinch) {
    load({0, 0, 0}, 75);
    pinch(200, 300);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-4);
    for (int i = 0; i < 600; ++i)
        frame({});
    EXPECT_NEAR(camera->fieldOfView, 75, 1e-3);
}

TEST_F(AimAndZoom, APinchDoesNotRecordAHome) {
    load({0, 40, 0});
    drag({-50, 0}); // home recorded at yaw 40, now at 50
    for (int i = 0; i < 600; ++i)
        frame({});
    drag({0, 0}); // a new one-finger touch records yaw 40 again
    pinch(300, 250);
    frame({}, 0.2f); // t = 1: straight home
    expectAngles(euler(), {0, 40, 0});
}

// At home a step changes nothing and is not worked out again, until something else turns the view.
TEST_F(AimAndZoom, AViewAtHomeTurnedFromOutsideEasesHomeAgain) {
    load();
    for (int i = 0; i < 60; ++i)
        frame({});
    expectAngles(euler(), {10, 30, 0});
    t.find("Cam")->transform().setEulerAngles({10, 60, 0});
    frame({}, 0.1f);
    expectAngles(euler(), {10, 45, 0});
}

TEST_F(AimAndZoom, TheReturnBlendsRawAnglesWithoutWrapping) {
    load({0, 350, 0});
    drag({-100, 0}); // +20 degrees of yaw: 370, read back as 10
    expectAngles(euler(), {0, 10, 0});
    frame({}, 0.1f);
    expectAngles(euler(), {0, 180, 0}); // half way from 10 to 350 the long way round
}

TEST_F(AimAndZoom, TheShortestWayHomeCrossesZeroAndNeverTumbles) {
    load({0, 350, 0}, 40, R"(, "shortestWayHome": true)");
    drag({-100, 0}); // 370, read back as 10
    frame({}, 0.1f);
    expectAngles(euler(), {0, 0, 0}); // half way from 10 to 350 across 0
    load({0, 0, 0}, 40, R"(, "shortestWayHome": true)");
    drag({0, -10}); // a downward drag: pitch -2, read back as 358
    for (int i = 0; i < 30; ++i) {
        frame({});
        const float pitch = euler().x;
        EXPECT_TRUE(pitch <= 0.001f || pitch >= 357.9f) << "pitch " << pitch << " at frame " << i;
    }
}

TEST_F(AimAndZoom, InLocalSpaceTheHomeTurnsWithTheParent) {
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Rig", "children": [{"name": "Cam", "rotation": [5, 0, 0],
        "components": [{"type": "Camera"}, {"type": "CameraAimAndZoom", "localSpace": true}]}]}]})"));
    drag({50, 0}); // looks 10 degrees left of the nose
    expectAngles(t.find("Cam")->transform().localEulerAngles(), {5, 350, 0});
    t.find("Rig")->transform().setEulerAngles({0, 90, 0}); // the aircraft turns meanwhile
    for (int i = 0; i < 600; ++i)
        frame({});
    expectAngles(t.find("Cam")->transform().localEulerAngles(), {5, 0, 0});
    SCOPED_TRACE("home is ahead of the aircraft, wherever it points");
    expectAngles(euler(), {5, 90, 0});
}

TEST_F(AimAndZoom, TheMouseLooksWithTheRightButtonAndZoomsWithTheWheel) {
    load({0, 30, 0}, 40, R"(, "mouseLook": true)");
    engine::Input& input = t.runtime->input();
    input.setMouseButton(engine::MouseButton::Right, true);
    input.setAxis("Mouse X", 5); // 50 window pixels to the right: -10 degrees of yaw
    input.setAxis("Mouse Y", 2);
    t.step();
    expectAngles(euler(), {4, 20, 0});
    t.advance(1);
    SCOPED_TRACE("held still, the view stays");
    expectAngles(euler(), {4, 20, 0});
    input.setMouseButton(engine::MouseButton::Right, false);
    input.setAxis("Mouse ScrollWheel", 2); // two notches away: 10 degrees narrower
    t.step();
    EXPECT_NEAR(camera->fieldOfView, 30, 0.5f);
    t.advance(1.5f);
    EXPECT_NEAR(camera->fieldOfView, 30, 0.5f) << "a wheel zoom holds for a while";
    t.advance(2);
    EXPECT_NEAR(camera->fieldOfView, 40, 0.01f);
    expectAngles(euler(), {0, 30, 0});
}

TEST_F(AimAndZoom, WithoutMouseLookTheMouseDoesNothing) {
    load({0, 30, 0});
    t.runtime->input().setMouseButton(engine::MouseButton::Right, true);
    t.runtime->input().setAxis("Mouse X", 5);
    t.runtime->input().setAxis("Mouse ScrollWheel", 2);
    t.step();
    expectAngles(euler(), {0, 30, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(AimAndZoom, StillFingersAndThreeFingersChangeNothing) {
    load();
    drag({0, 100});
    const float fov = camera->fieldOfView;
    frame({{0, {500, 300}, {0, 0}, TouchPhase::Stationary}});
    expectAngles(euler(), {30, 30, 0});
    const std::vector<Touch> three = {{0, {100, 100}, {30, 30}, TouchPhase::Moved},
                                      {1, {300, 100}, {30, 30}, TouchPhase::Moved},
                                      {2, {500, 100}, {30, 30}, TouchPhase::Moved}};
    frame(three);
    frame(three);
    expectAngles(euler(), {30, 30, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
}

} // namespace
