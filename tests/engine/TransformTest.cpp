#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 set, expected;
    } cases[] = {
        {{30.885f, 113.995f, 0}, {30.885f, 113.995f, 0}},
        {{0, -91.183f, 0}, {0, 268.817f, 0}},
        {{0, -844, 0}, {0, 236, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 0, -15}, {0, 0, 345}},
        {{20, 40, 60}, {20, 40, 60}},
        {{0, 720, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vec3 back = eulerFromQuat(quatFromEuler(c.set));
        expectNear(back, c.expected);
    }
}

TEST(Transform, EulerOrderIsZThenXThenY) {
    // pitch 90 down then yaw 90: forward ends up pointing straight down whatever the yaw
    const Quat q = quatFromEuler({90, 90, 0});
    expectNear(q * Vec3(0, 0, 1), {0, -1, 0});
    // yaw 90 turns forward (+z, north) to +x (east); roll applies before pitch and yaw
    expectNear(quatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(quatFromEuler({0, 90, 90}) * Vec3(1, 0, 0), {0, 1, 0});
    expectNear(quatFromEuler({30, 0, 0}) * Vec3(0, 0, 1), {0, -0.5f, 0.866f});
}

TEST(Transform, ParentingComposesWorldValues) {
    TestRuntime t;
    GameObject& parent = t.runtime->createObject("parent");
    GameObject& child = t.runtime->createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().eulerAngles(), {0, 90, 0});

    child.transform().setPosition({10, 5, 0});
    expectNear(child.transform().localPosition(), {0, 2.5f, 0});
    // moving the parent moves the child's cached world pose too
    parent.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 5, 0});

    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {0, 5, 0});
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(t.runtime->scene().findPath("child"), &child);
}

TEST(Transform, TranslateRotateAroundAndLookAt) {
    TestRuntime t;
    Transform& tr = t.runtime->createObject("o").transform();
    tr.setEulerAngles({0, 90, 0});
    tr.translate({0, 0, 2}); // own forward is east
    expectNear(tr.position(), {2, 0, 0});
    tr.translate({0, 0, 2}, Space::World);
    expectNear(tr.position(), {2, 0, 2});
    tr.rotate({0, 90, 0});
    expectNear(tr.eulerAngles(), {0, 180, 0});

    tr.setPosition({10, 0, 0});
    tr.setEulerAngles({0, 0, 0});
    tr.rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(tr.position(), {0, 0, -10});
    expectNear(tr.eulerAngles(), {0, 90, 0});

    tr.setPosition({0, 10, 0});
    tr.lookAt({0, 0, 10});
    expectNear(tr.forward(), glm::normalize(Vec3(0, -1, 1)));
    expectNear(tr.eulerAngles(), {45, 0, 0});
}

TEST(GameObject, LookupsByNamePathTagAndType) {
    TestRuntime t;
    Runtime& r = *t.runtime;
    GameObject& a = r.createObject("panel");
    GameObject& faces = r.createObject("faces", &a);
    GameObject& happy = r.createObject("happy3", &faces);
    GameObject& second = r.createObject("panel");
    happy.setTag("DetectThis");
    happy.setActive(false);

    EXPECT_EQ(r.scene().find("panel"), &a); // first in hierarchy order
    EXPECT_EQ(a.child("faces/happy3"), &happy);
    EXPECT_EQ(a.transform().find("faces/happy3"), &happy.transform());
    EXPECT_EQ(a.child("faces/sad3"), nullptr);
    EXPECT_EQ(r.scene().find("happy3"), &happy); // inactive objects are found
    EXPECT_EQ(r.scene().findWithTag("DetectThis"), &happy);

    r.destroy(a);
    EXPECT_EQ(r.scene().find("panel"), &second); // destroyed objects are not
}
