#include "engine/core/CachedComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "support/TestRuntime.h"

#include <functional>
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

// Caches key on the version: it rises with every change of the world pose, and only then, so
// writing back what a transform holds or moving it by nothing leaves it (and the exact pose).
TEST(Transform, VersionRisesExactlyWhenThePoseChanges) {
    TestRuntime t;
    Transform& parent = t.runtime->createObject("parent").transform();
    Transform& tr = t.runtime->createObject("child", &parent.gameObject()).transform();
    parent.setEulerAngles({0, 30, 0});
    tr.setLocalPosition({1, 2, 3});
    tr.setEulerAngles({10, 37.3f, 0});
    auto expect = [&](const char* what, bool changes, const std::function<void()>& act) {
        const uint64_t version = tr.version();
        const Vec3 position = tr.position();
        const Quat rotation = tr.rotation();
        act();
        EXPECT_EQ(tr.version() != version, changes) << what;
        expectNear(tr.inverseTransformPoint(tr.transformPoint({1, 2, 3})), {1, 2, 3});
        if (!changes) {
            EXPECT_EQ(tr.position(), position) << what;
            EXPECT_EQ(tr.rotation(), rotation) << what;
        }
    };
    expect("the same local position", false, [&] { tr.setLocalPosition(tr.localPosition()); });
    expect("the same local rotation", false, [&] { tr.setLocalRotation(tr.localRotation()); });
    expect("the same local scale", false, [&] { tr.setLocalScale(tr.localScale()); });
    expect("a move by nothing", false, [&] { tr.translate({0, 0, 0}); });
    expect("a turn by nothing", false, [&] { tr.rotate({0, 0, 0}, Space::World); });
    expect("a new local position", true, [&] { tr.setLocalPosition({1, 2, 4}); });
    expect("a small turn", true, [&] { tr.rotate({0, 0.01f, 0}); });
    expect("a new scale", true, [&] { tr.setLocalScale({1, 2, 1}); });
    expect("a move of the parent", true, [&] { parent.translate({0, 0, 1}); });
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

// A lookup kept between frames answers as getComponent would: on another object, after a
// component was added, and for an object destroyed and another made in its place.
TEST(GameObject, AKeptComponentLookupAnswersAsAFreshOne) {
    TestRuntime t;
    Runtime& r = *t.runtime;
    GameObject& first = r.createObject("first");
    GameObject& second = r.createObject("second");
    auto& secondBox = second.addComponent<BoxCollider>();
    CachedComponent<BoxCollider> kept;
    EXPECT_EQ(kept.on(first), nullptr);
    auto& firstBox = first.addComponent<BoxCollider>();
    EXPECT_EQ(kept.on(first), &firstBox);
    EXPECT_EQ(kept.on(second), &secondBox);
    first.addComponent<SphereCollider>();
    EXPECT_EQ(kept.on(first), &firstBox); // still the first of its type
    r.destroy(second);
    t.step();
    GameObject& third = r.createObject("third");
    EXPECT_EQ(kept.on(third), nullptr);
}
