#include "control/CameraShake.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

class Shake : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Rig", "position": [5, 0, 5], "children": [
            {"name": "Main Camera", "position": [0, 2, -4], "components": [{"type": "CameraShake"}]}]}]})"));
        camera = t.find("Rig")->child("Main Camera");
        shake = camera->getComponent<CameraShake>();
    }
    Vec3 position() const { return camera->transform().localPosition(); }
    // Frames until the camera stops moving; each offset from `centre` must stay within the magnitude.
    int shakenFrames(Vec3 centre) {
        int frames = 0;
        for (Vec3 last = position();; ++frames) {
            t.step();
            if (position() == last)
                return frames;
            EXPECT_LE(glm::length(position() - centre), shake->shakeMagnitude + 1e-5f);
            last = position();
        }
    }

    TestRuntime t;
    engine::GameObject* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(Shake, JoltsTheCameraForHalfASecondAroundItsLocalPositionThenPutsItBack) {
    const Vec3 home = position();
    shake->TriggerShake();
    const int frames = shakenFrames(home);
    // about 30 frames of offsets at 60 frames a second, then one that puts the camera back
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(position(), home);
}

TEST_F(Shake, ASecondTriggerRestartsTheTimeAroundTheSamePose) {
    const Vec3 home = position();
    shake->TriggerShake();
    t.advance(0.25f);
    ASSERT_NE(position(), home);
    shake->TriggerShake();
    const int frames = shakenFrames(home);
    EXPECT_GE(frames, 30) << "half a second from the second call";
    EXPECT_EQ(position(), home) << "shake after shake never walks the camera away";
}

TEST_F(Shake, WhatMovesTheCameraMidShakeMovesTheCentreOfTheShake) {
    shake->TriggerShake();
    t.advance(0.2f);
    const Vec3 moved(0, 8, -25);
    camera->transform().setLocalPosition(moved); // a view puts the camera elsewhere
    const int frames = shakenFrames(moved);
    EXPECT_GE(frames, 15);
    EXPECT_EQ(position(), moved) << "the shake ends where the view put the camera";
}

TEST_F(Shake, TheMagnitudeSetsTheReach) {
    shake->shakeMagnitude = 0;
    shake->TriggerShake();
    t.advance(0.3f);
    EXPECT_EQ(position(), Vec3(0, 2, -4));
}

} // namespace
