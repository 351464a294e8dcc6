// A renderer's draw-distance band, read from a scene and asked at cameras near and far.
#include "engine/render/MeshRenderer.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The band is half-open: a renderer is drawn when drawFrom <= distance < drawUntil, with distance
// measured in x and z only. Two bands that share a limit therefore hand over without a gap or an
// overlap. A renderer that leaves out drawUntil has no upper limit.
TEST(DrawBand, SceneSetsTheBandAndItAdmitsOnlyHorizontalDistancesInside) {
    TestRuntime t;
    // a cube's bounds are centred on its position, (10, 2, 0)
    ASSERT_TRUE(t.loadJson(R"({"objects": [
        {"name": "unbanded", "position": [10, 2, 0], "components": [{"type": "MeshRenderer"}]},
        {"name": "near", "position": [10, 2, 0], "components": [{"type": "MeshRenderer", "drawUntil": 80}]},
        {"name": "far", "position": [10, 2, 0],
         "components": [{"type": "MeshRenderer", "drawFrom": 80, "drawUntil": 1000}]},
        {"name": "from", "position": [10, 2, 0], "components": [{"type": "MeshRenderer", "drawFrom": 80}]}]})"));
    const auto* far = t.component<MeshRenderer>("far");
    ASSERT_NE(far, nullptr);
    // Reading the fields back first separates a scene value that was not applied from a wrong
    // distance test.
    EXPECT_FLOAT_EQ(far->drawFrom, 80);
    EXPECT_FLOAT_EQ(far->drawUntil, 1000);

    struct Case {
        const char* what;
        Vec3 camera;
        bool unbanded, near, far, from;
    };
    // The horizontal distances are 0, 79.9, 80, 0, 500, 1000 and 50000. At exactly 80 the near
    // band has ended and the far one has begun; at exactly 1000 the far one has ended too.
    const Case cases[] = {
        {"at the object", {10, 2, 0}, true, true, false, false},
        {"just inside the near band", {10, 2, 79.9f}, true, true, false, false},
        {"where the bands meet: the far one alone", {10, 2, 80}, true, false, true, true},
        {"straight above, high: height does not count", {10, 500, 0}, true, true, false, false},
        {"between the bands' ends", {-490, 2, 0}, true, false, true, true},
        {"at the far end", {1010, 2, 0}, true, false, false, true},
        {"far beyond", {10, 2, 50000}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t.component<MeshRenderer>("unbanded")->inDrawBand(c.camera), c.unbanded);
        EXPECT_EQ(t.component<MeshRenderer>("near")->inDrawBand(c.camera), c.near);
        EXPECT_EQ(far->inDrawBand(c.camera), c.far);
        EXPECT_EQ(t.component<MeshRenderer>("from")->inDrawBand(c.camera), c.from);
    }
}

TEST(DrawBand, DistanceIsToTheCentreOfTheBoundsNotTheObjectsOrigin) {
    TestRuntime t;
    // a child's centre is in world space, through its parent's place and turn
    ASSERT_TRUE(t.loadJson(R"({"objects": [
        {"name": "parent", "position": [100, 0, 0], "rotation": [0, 90, 0], "children": [
            {"name": "lamp", "position": [0, 0, 50], "components": [{"type": "MeshRenderer", "drawUntil": 10}]}]},
        {"name": "cone", "rotation": [90, 0, 0], "scale": [20, 20, 20],
         "components": [{"type": "MeshRenderer", "mesh": "cone", "drawUntil": 5}]}]})"));
    const auto* lamp = t.component<MeshRenderer>("lamp");
    ASSERT_NE(lamp, nullptr);
    // Taking the centre from the bounds keeps the checks independent of which way the parent's
    // quarter turn carries the lamp.
    const Vec3 centre = lamp->bounds().center();
    EXPECT_TRUE(lamp->inDrawBand(centre + Vec3(9, 0, 0)));
    // 9 units away is inside the limit of 10 and 10.5 is outside it, each along a different
    // horizontal axis.
    EXPECT_FALSE(lamp->inDrawBand(centre + Vec3(0, 0, 10.5f)));
    EXPECT_FALSE(lamp->inDrawBand({100, 0, 0})) << "the parent's origin is 50 away";

    // laid on its side, the cone's bounds are centred 10 from its tip
    const auto* cone = t.component<MeshRenderer>("cone");
    const Vec3 middle = cone->bounds().center();
    // Only x and z are measured, as in the band test. An upright cone would have its centre
    // directly in line with the tip and a horizontal distance of 0, so the turn is what tells tip
    // and centre apart.
    EXPECT_NEAR(std::hypot(middle.x, middle.z), 10, 1e-3);
    EXPECT_TRUE(cone->inDrawBand(middle));
    // The tip is 10 from the centre, beyond the limit of 5; measuring from the object's origin
    // would give 0 and admit it.
    EXPECT_FALSE(cone->inDrawBand({0, 0, 0})) << "at the tip";
}

} // namespace
