#include "engine/physics/Physics.h"

#include "Probes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;

namespace {

WorldShape box(Vec3 center, Vec3 size, float yawDegrees = 0) {
    TestRuntime t;
    GameObject& o = t.runtime->createObject("box");
    o.transform().setPosition(center);
    o.transform().setEulerAngles({0, yawDegrees, 0});
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    return c.worldShape();
}

class Triggers : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        Journal::clear();
        ASSERT_TRUE(t.loadJson(R"({ "objects": [
          { "name": "zoneA", "position": [0, 0, 0], "components": [
              { "type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10] }, { "type": "Probe", "label": "A" } ] },
          { "name": "zoneB", "position": [8, 0, 0], "components": [
              { "type": "BoxCollider", "isTrigger": true, "size": [10, 4, 10] }, { "type": "Probe", "label": "B" } ] },
          { "name": "plane", "position": [-20, 0, 0], "components": [
              { "type": "Rigidbody", "isKinematic": true }, { "type": "BoxCollider", "size": [1, 1, 1] },
              { "type": "Probe", "label": "P" } ] } ] })"));
    }
    void moveTo(float x) {
        t.find("plane")->transform().setPosition({x, 0, 0});
        t.advance(0.05f);
    }
    TestRuntime t;
};

} // namespace

TEST(Collider, OverlapOfOrientedBoxesAndSpheres) {
    EXPECT_TRUE(overlaps(box({0, 0, 0}, {2, 2, 2}), box({1.9f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(overlaps(box({0, 0, 0}, {2, 2, 2}), box({2.1f, 0, 0}, {2, 2, 2})));
    // a long thin box turned 45 degrees reaches a point its axis-aligned self would not
    EXPECT_TRUE(overlaps(box({0, 0, 0}, {1, 1, 20}, 45), box({6, 0, 6}, {1, 1, 1})));
    EXPECT_FALSE(overlaps(box({0, 0, 0}, {1, 1, 20}, 0), box({6, 0, 6}, {1, 1, 1})));
    // boxes whose bounding boxes touch but which do not (separated along a rotated axis)
    EXPECT_FALSE(overlaps(box({0, 0, 0}, {1, 1, 20}, 45), box({6, 0, -6}, {1, 1, 1})));
    WorldShape sphere;
    sphere.sphere = true;
    sphere.radius = 1;
    sphere.box.center = {2.4f, 0, 0};
    sphere.aabbMin = sphere.box.center - Vec3(1);
    sphere.aabbMax = sphere.box.center + Vec3(1);
    EXPECT_TRUE(overlaps(sphere, box({0, 0, 0}, {3, 1, 1})));
    sphere.box.center = {2.6f, 0, 0};
    sphere.aabbMin = sphere.box.center - Vec3(1);
    sphere.aabbMax = sphere.box.center + Vec3(1);
    EXPECT_FALSE(overlaps(sphere, box({0, 0, 0}, {3, 1, 1})));
}

TEST_F(Triggers, EntryAndExitReachBothObjectsExitsFirst) {
    // zones overlap each other but carry no body: they never report each other
    EXPECT_TRUE(Journal::lines().size() == 6u); // awake and start of three probes
    Journal::clear();
    moveTo(0);
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A.enter plane", "P.enter zoneA"}));
    Journal::clear();
    moveTo(4); // inside both
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"B.enter plane", "P.enter zoneB"}));
    Journal::clear();
    moveTo(12); // left A, still in B
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A.exit plane", "P.exit zoneA"}));
    Journal::clear();
    moveTo(30);
    moveTo(0); // back into A: a second entry is reported again
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "A.enter plane"), 1);
}

TEST_F(Triggers, ADestroyedColliderLeavesSilently) {
    moveTo(0);
    Journal::clear();
    t.runtime->destroy(*t.find("plane"));
    t.advance(0.1f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "A.exit plane"), 0);
    EXPECT_EQ(t.runtime->physics().colliderCount(), 2u);
}

TEST_F(Triggers, HugeAndNonFiniteShapesNeitherHangNorMissTheZones) {
    Journal::clear();
    // a moving collider as big as the world covers every cell of the grid; walking them would hang
    auto* plane = t.find("plane")->getComponent<BoxCollider>();
    plane->size = {2147483648.0f, 1, 2147483648.0f};
    moveTo(1e6f);
    EXPECT_EQ(Journal::lines(),
              (std::vector<std::string>{"A.enter plane", "P.enter zoneA", "B.enter plane", "P.enter zoneB"}));
    Journal::clear();
    moveTo(std::numeric_limits<float>::quiet_NaN()); // nowhere: inside nothing
    EXPECT_EQ(Journal::lines().size(), 4u);
    Journal::clear();
    plane->size = {1, 1, 1};
    GameObject& zoneA = *t.find("zoneA");
    zoneA.getComponent<BoxCollider>()->size = {3e38f, 4, 3e38f}; // a static one as big
    zoneA.transform().setPosition({0, 0, 1});                    // statics are placed again when they move
    moveTo(-1e30f);
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A.enter plane", "P.enter zoneA"}));
}

TEST(Wheels, AFourWheelVehicleDrivesAndSteersOnFlatGround) {
    TestRuntime t;
    GameObject& car = t.runtime->createObject("car");
    auto& body = car.addComponent<Rigidbody>();
    body.mass = 800;
    std::vector<WheelCollider*> wheels;
    const Vec3 spots[] = {{-0.8f, 0, 1.2f}, {0.8f, 0, 1.2f}, {-0.8f, 0, -1.2f}, {0.8f, 0, -1.2f}};
    for (const Vec3& p : spots) {
        GameObject& w = t.runtime->createObject("wheel", &car);
        w.transform().setLocalPosition(p);
        wheels.push_back(&w.addComponent<WheelCollider>());
    }
    for (auto* w : wheels)
        w->motorTorque = 200;
    t.advance(2);
    const Vec3 straight = car.transform().position();
    EXPECT_GT(straight.z, 1.0f);
    EXPECT_NEAR(straight.x, 0, 1e-3);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 30;
    t.advance(2);
    EXPECT_GT(car.transform().position().x, straight.x + 0.5f); // turned right, towards east
    Vec3 p;
    Quat q;
    wheels[0]->getWorldPose(p, q);
    EXPECT_NEAR(glm::distance(p, wheels[0]->transform().position()), 0, 1e-4);
}
