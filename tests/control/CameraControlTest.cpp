// Taxi driving on the challenge test scene: keyboard and joystick axes, the range check, the stop
// in the armed finish and the heading indicator.
#include "control/CameraControl.h"

#include "challenge/ChallengeScene.h"
#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"
#include "routes/DetectionManager.h"
#include "ui/TimerScript.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kSecond = 1;

// Near the origin, where float positions keep the speeds exact to the test's tolerance.
ChallengeSceneSpec atOrigin() {
    ChallengeSceneSpec setup;
    setup.centre = {0, 0, 0};
    return setup;
}

class Driving : public testing::Test {
protected:
    void SetUp() override {
        v.orbit().isTargetReached = true;
        v.rig().setPosition(start);
        v.rig().setEulerAngles({0, 90, 0}); // facing east, +x
        v.t.step();
        v.t.log.clear(); // the level 1 pose lies far outside this scene's permitted area
    }
    void stick(float vertical, float horizontal = 0) {
        v.t.runtime->input().joystick("Movement")->setValue({horizontal, vertical});
    }
    // Distance moved along +x during `seconds` with the inputs as they are.
    float eastwards(float seconds) {
        const float x = v.rig().position().x;
        v.t.advance(seconds);
        return v.rig().position().x - x;
    }
    void armFinish() {
        v.route().stoppedAtFinish = true;
        v.game().inFinishZone = true;
    }

    Visit v{atOrigin()};
    const Vec3 start{0, 0, 0}; // the centre of the permitted area, outside every zone
};

} // namespace

TEST_F(Driving, KeyboardForwardAndBackwardAtMoveSpeed) {
    v.keys(1);
    EXPECT_NEAR(eastwards(kSecond), 20, 0.01f);
    v.keys(-1);
    EXPECT_NEAR(eastwards(kSecond), -20, 0.01f) << "the keyboard can reverse";
}

TEST_F(Driving, TheKeyboardWinsEachAxisAndTheJoystickCannotReverse) {
    v.keys(0.5f);
    stick(1);
    EXPECT_NEAR(eastwards(kSecond), 10, 0.01f) << "kv 0.5 with jv 1 is half speed";
    v.keys(0);
    EXPECT_NEAR(eastwards(kSecond), 20, 0.01f);
    stick(-1);
    EXPECT_NEAR(eastwards(kSecond), 0, 0.0001f);
}

TEST_F(Driving, PositiveHorizontalTurnsRightAtTheRotationSpeed) {
    v.keys(0, 1);
    v.t.advance(kSecond);
    EXPECT_NEAR(v.rig().eulerAngles().y, 90 + 30, 0.05f);
    v.keys(0, 0);
    stick(0, -1);
    v.t.advance(kSecond);
    EXPECT_NEAR(v.rig().eulerAngles().y, 90, 0.05f);
}

TEST_F(Driving, TheStickPulledBackCountsAsFirstMovementAndBlocksTheStop) {
    armFinish();
    stick(-1);
    v.t.step();
    EXPECT_TRUE(v.driving().hidePlane);
    EXPECT_FALSE(v.game().motionPaused);
    v.t.advance(0.55f);
    EXPECT_EQ(v.rect("SteeringHint").anchoredPosition, Vec2(-10000, 0));
    stick(0);
    v.t.step();
    EXPECT_TRUE(v.game().motionPaused) << "released inside the armed finish: the same frame ends it";
    EXPECT_FALSE(v.route().stoppedAtFinish);
}

TEST_F(Driving, TurningOnTheSpotInTheArmedFinishIsStandingStill) {
    v.keys(0, 1);
    armFinish();
    v.t.step();
    EXPECT_TRUE(v.game().motionPaused);
    EXPECT_EQ(v.game().score_missions, 1);
}

TEST_F(Driving, StandingInAFinishThatIsNotArmedDoesNothing) {
    v.game().inFinishZone = true;
    v.t.advance(kSecond);
    EXPECT_FALSE(v.game().motionPaused);
    v.game().inFinishZone = false;
    v.route().stoppedAtFinish = true;
    v.t.advance(kSecond);
    EXPECT_FALSE(v.game().motionPaused);
}

TEST_F(Driving, ExactlyMaxDistanceIsInRangeAndBeyondPutsTheViewBackAboveTheCentre) {
    v.rig().setPosition(start + Vec3(1600, 0, 0));
    v.keys(1);
    v.t.step();
    EXPECT_FALSE(v.t.log.contains("The distance is too great."));
    EXPECT_GT(v.rig().position().x, start.x + 1600) << "in range: it drove";
    v.rig().setPosition({1200, 40, 1200});
    v.t.step();
    EXPECT_TRUE(v.t.log.contains("The distance is too great."));
    EXPECT_EQ(v.rig().position(), Vec3(0, 40, 0)) << "above the centre; no input handled in that frame";
}

TEST_F(Driving, BeyondTheAreaAViewRidingOnTheRigBringsTheRigBackWithIt) {
    // as in the airport scenes: the camera is a child of the driven rig, a little behind and above it
    engine::GameObject& view = *v.rig().gameObject().child("Main Camera");
    view.transform().setLocalPosition({0, 3, -10});
    v.driving().camera = view.getComponent<engine::Camera>();
    v.rig().setPosition({1200, 40, 1200});
    v.t.step();
    EXPECT_TRUE(v.t.log.contains("The distance is too great."));
    EXPECT_NEAR(view.transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(view.transform().position().z, 0, 1e-3f);
    EXPECT_EQ(view.transform().localPosition(), Vec3(0, 3, -10)) << "the view keeps its place on the rig";
    EXPECT_LT(glm::length(v.rig().position()), 1600) << "the collider and the driving came back too";
    v.t.log.clear();
    v.keys(1);
    v.t.advance(kSecond);
    EXPECT_FALSE(v.t.log.contains("The distance is too great."));
}

TEST_F(Driving, WhilePausedInputDoesNothingButTheRangeCheckRuns) {
    v.keys(0, 1);
    v.t.step();
    const float indicator = v.rect("HeadingIndicator").transform().eulerAngles().z;
    v.game().motionPaused = true;
    v.keys(1, 1);
    EXPECT_EQ(eastwards(kSecond), 0);
    EXPECT_FALSE(v.driving().hidePlane);
    EXPECT_EQ(v.rect("HeadingIndicator").transform().eulerAngles().z, indicator);
    v.rig().setPosition(start + Vec3(5000, 0, 0));
    v.t.step();
    EXPECT_TRUE(v.t.log.contains("The distance is too great."));
}

TEST_F(Driving, TheHeadingIndicatorTurnsWithTheViewLessFifteenDegrees) {
    for (float yaw : {0.0f, 90.0f, 200.0f, 359.0f}) {
        v.rig().setEulerAngles({0, yaw, 0});
        v.t.step();
        EXPECT_NEAR(v.rect("HeadingIndicator").transform().eulerAngles().z, engine::wrapDegrees(yaw - 15),
                    0.01f)
            << yaw;
    }
}

TEST_F(Driving, OneFirstMovementCallPerChallenge) {
    v.keys(1);
    v.t.advance(2);
    v.rect("SteeringHint").anchoredPosition = {1, 1};
    v.t.advance(2);
    EXPECT_EQ(v.rect("SteeringHint").anchoredPosition, Vec2(1, 1));
    v.game().loadNextLevel(); // the next challenge notices the first movement again
    EXPECT_FALSE(v.driving().hidePlane);
    v.t.advance(0.6f);
    EXPECT_EQ(v.rect("SteeringHint").anchoredPosition, Vec2(-10000, 0));
}

TEST(DrivingAlone, WithoutScriptsItReportsOnceAndStillDrives) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Car", "components": [{"type": "CameraControl"}]}]})"));
    EXPECT_TRUE(t.log.contains("CameraControl: the scene has no object \"scripts\""));
    const size_t errors = t.log.errorCount();
    t.runtime->input().setAxis("Vertical", 1);
    t.advance(1);
    EXPECT_NEAR(t.find("Car")->transform().position().z, 20, 0.01f);
    EXPECT_EQ(t.log.errorCount(), errors);
}

// --- the fly-in ---------------------------------------------------------------------------------

TEST(FlyIn, CirclesAndClosesInWhileLookingAtTheAircraft) {
    ChallengeSceneSpec setup = Visit::lineSpec();
    setup.approachSpeed = 6;
    Visit v(setup);
    const Vec3 aircraft = v.t.find("Aircraft")->transform().position();
    const float before = glm::length(v.rig().position() - aircraft);
    const Vec3 flat = v.rig().position() - aircraft;
    v.t.step();
    const Vec3 after = v.rig().position() - aircraft;
    EXPECT_NEAR(glm::length(after), before - 6.0f / 60, 0.01f);
    const float turned = glm::degrees(std::atan2(after.x, after.z) - std::atan2(flat.x, flat.z));
    EXPECT_NEAR(engine::wrapDegrees(turned), 20.0f / 60, 0.05f);
    const Vec3 looking = v.rig().forward();
    EXPECT_GT(glm::dot(looking, glm::normalize(aircraft - v.rig().position())), 0.9999f);
    EXPECT_FALSE(v.timer().running());
}

TEST(FlyIn, WithinTheDeleteDistanceItArrivesInTheFirstFrame) {
    Visit v;
    const Vec3 aircraft = v.t.find("Aircraft")->transform().position();
    v.rig().setPosition(aircraft + Vec3(6, 5, 0));
    v.t.step();
    EXPECT_TRUE(v.orbit().isTargetReached);
    EXPECT_EQ(v.rig().position(), aircraft + Vec3(0, 3, 0));
    EXPECT_TRUE(v.timer().running());
}

TEST(FlyIn, WithoutATargetNothingMovesAndTheClockStaysStopped) {
    Visit v;
    v.orbit().target = nullptr;
    const Vec3 at = v.rig().position();
    v.t.advance(2);
    EXPECT_EQ(v.rig().position(), at);
    EXPECT_FALSE(v.timer().running());
}
