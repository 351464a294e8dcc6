// The free-flying camera, the wheeled vehicle and the switch between them.
#include "control/FreeflightCamera.h"
#include "control/MovementControl.h"
#include "control/VehicleSwitch.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/TestRuntime.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using engine::Vec3;

namespace {

class FreeCamera : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Free", "components": [
            {"type": "Rigidbody", "isKinematic": true}, {"type": "FreeflightCamera"}]}]})"));
    }
    engine::Input& input() { return t.runtime->input(); }
    engine::Transform& free() { return t.find("Free")->transform(); }
    TestRuntime t;
};

} // namespace

TEST_F(FreeCamera, FreezesItsBodysRotation) {
    EXPECT_TRUE(t.component<engine::Rigidbody>("Free")->freezeRotation);
}

TEST_F(FreeCamera, MovesAlongAndAcrossItsViewFasterWithShift) {
    input().setAxis("Vertical", 1);
    t.advance(1);
    EXPECT_NEAR(free().position().z, 10, 0.01f);
    input().setKey(engine::Key::LeftShift, true);
    t.advance(1);
    EXPECT_NEAR(free().position().z, 60, 0.01f);
    input().setAxis("Vertical", 0);
    input().setAxis("Horizontal", -1);
    t.advance(1);
    EXPECT_NEAR(free().position().x, -50, 0.01f);
}

TEST_F(FreeCamera, ShiftAloneDoesNotMove) {
    input().setKey(engine::Key::LeftShift, true);
    t.advance(1);
    EXPECT_EQ(free().position(), Vec3(0, 0, 0));
}

TEST_F(FreeCamera, TurnsOnlyWithTheRightButtonAndPitchStopsAtTheLimit) {
    auto* camera = t.component<FreeflightCamera>("Free");
    for (int i = 0; i < 10; ++i) {
        input().setAxis("Mouse Y", 3);
        input().setAxis("Mouse X", 1);
        t.step();
    }
    EXPECT_EQ(camera->pitch(), 0);
    EXPECT_EQ(free().eulerAngles(), Vec3(0, 0, 0));
    input().setMouseButton(engine::MouseButton::Right, true);
    for (int i = 0; i < 20; ++i) {
        input().setAxis("Mouse Y", 3);
        t.step();
    }
    EXPECT_EQ(camera->pitch(), 89.5f) << "15 units of 5 degrees per fixed step, held at the limit";
    EXPECT_NEAR(free().localEulerAngles().x, 360 - 89.5f, 0.01f);
    input().setAxis("Vertical", 1);
    t.advance(1);
    EXPECT_GT(free().position().y, 9.9f) << "forward is along the pitched view";
}

TEST(Vehicle, StartUpAppliesTheCentreOfMassAndWheelsDriveAndSteer) {
    TestRuntime t;
    std::string wheels, tyres, children;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        children += R"({"name": "Wheel)" + n + R"(", "position": [)" + std::to_string(i % 2 ? 1 : -1) +
                    ", 0, " + std::to_string(i < 2 ? 1.5 : -1.5) +
                    R"(], "components": [{"type": "WheelCollider"}]},)";
        children += R"({"name": "Tyre)" + n + R"("},)";
        wheels += std::string(i ? ", " : "") + "\"Car/Wheel" + n + "\"";
        tyres += std::string(i ? ", " : "") + "\"Car/Tyre" + n + "\"";
    }
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Car", "components": [
        {"type": "Rigidbody"},
        {"type": "MovementControl", "wheelColliders": [)" +
                           wheels + R"(], "tyreMeshes": [)" + tyres +
                           R"(], "centerOfMass": "Car/Centre"}],
        "children": [)" + children +
                           R"({"name": "Centre", "position": [0, -0.4, 0.2]}]}]})"));
    auto* control = t.component<MovementControl>("Car");
    ASSERT_NE(control->body(), nullptr);
    EXPECT_EQ(control->body()->centerOfMass, Vec3(0, -0.4f, 0.2f));
    t.runtime->input().setAxis("Horizontal", -0.5f);
    t.runtime->input().setAxis("Vertical", 1);
    t.advance(0.5f);
    for (int i = 0; i < 4; ++i) {
        auto* wheel =
            t.find("Car")->child("Wheel" + std::to_string(i))->getComponent<engine::WheelCollider>();
        EXPECT_EQ(wheel->steerAngle, i < 2 ? -22.5f : 0) << i;
        EXPECT_EQ(wheel->motorTorque, 50) << i;
        Vec3 position;
        engine::Quat rotation;
        wheel->getWorldPose(position, rotation);
        EXPECT_LT(
            glm::distance(t.find("Car")->child("Tyre" + std::to_string(i))->transform().position(), position),
            1e-5f)
            << i;
    }
}

namespace {

class VehicleSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.loadJson(R"({"objects": [
            {"name": "camera", "position": [0, 50, 0], "components": [{"type": "Camera"},
             {"type": "Rigidbody", "isKinematic": true}, {"type": "FreeflightCamera"}]},
            {"name": "car", "position": [100, 0, 0], "rotation": [0, 90, 0],
             "components": [{"type": "Rigidbody"}, {"type": "MovementControl", "centerOfMass": "car/centre"}],
             "children": [{"name": "wheel", "components": [{"type": "WheelCollider"}]}, {"name": "centre"}]},
            {"name": "switch", "components": [{"type": "VehicleSwitch", "camera": "camera", "vehicle": "car",
             "followDistance": 10, "followHeight": 4}]}]})"));
        ASSERT_EQ(t.log.errorCount(), 0u);
        flying = t.component<FreeflightCamera>("camera");
        drive = t.component<MovementControl>("car");
        wheel = t.find("wheel")->getComponent<engine::WheelCollider>();
    }
    void pressTab() {
        t.runtime->input().setKey(engine::Key::Tab, true);
        t.step();
        t.runtime->input().setKey(engine::Key::Tab, false);
        t.step();
    }

    TestRuntime t;
    engine::Component* flying = nullptr;
    engine::Component* drive = nullptr;
    engine::WheelCollider* wheel = nullptr;
};

TEST_F(VehicleSwitchTest, TabHandsTheAxesFromTheCameraToTheCarAndBack) {
    EXPECT_TRUE(flying->enabled());
    EXPECT_FALSE(drive->enabled());
    EXPECT_GT(wheel->brakeTorque, 0) << "a parked car holds its brakes";

    pressTab();
    EXPECT_FALSE(flying->enabled());
    EXPECT_TRUE(drive->enabled());
    EXPECT_EQ(wheel->brakeTorque, 0);
    const engine::Vec3 camera = t.find("camera")->transform().position();
    EXPECT_NEAR(camera.x, 90, 1e-3f) << "behind the car, which faces +x";
    EXPECT_NEAR(camera.y, 4, 1e-3f);
    EXPECT_NEAR(camera.z, 0, 1e-3f);
    const engine::Vec3 look = t.find("camera")->transform().forward();
    EXPECT_GT(look.x, 0.9f) << "looking at the car";

    wheel->motorTorque = 300;
    pressTab();
    EXPECT_TRUE(flying->enabled());
    EXPECT_FALSE(drive->enabled());
    EXPECT_EQ(wheel->motorTorque, 0);
    EXPECT_GT(wheel->brakeTorque, 0);
}

TEST(VehicleSwitch, NamesWhatIsMissing) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "camera"}, {"name": "car"},
        {"name": "switch", "components": [{"type": "VehicleSwitch", "camera": "camera", "vehicle": "car"}]}]})"));
    EXPECT_TRUE(t.log.contains("VehicleSwitch on 'switch': 'camera' needs a FreeflightCamera and 'car' a "
                               "MovementControl"));
}

} // namespace
