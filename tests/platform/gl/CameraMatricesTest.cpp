/*
 * Sends chosen world points through the camera's matrices and checks where they land on the
 * screen, then tests culling, size in pixels and the field of view on narrow screens. Two small
 * helpers carry most of it: one makes a camera with fixed lens settings, the other projects a
 * point and divides by w. It is all arithmetic and opens no GL context.
 */
#include "platform/gl/CameraMatrices.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// Meaningful only for points in front of the camera: behind it w is negative and the division
// would mirror the point. Tests for such points read w from project instead.
glm::vec3 ndc(const engine::CameraView& c, Vec3 p) {
    const glm::vec4 clip = engine::project(c, p);
    return glm::vec3(clip) / clip.w;
}

engine::CameraView view(Vec3 position, Vec3 euler) {
    return engine::cameraView(position, engine::quatFromEuler(euler), 60, 16.0f / 9.0f, 0.3f, 1000, 720);
}

// The engine's camera looks along +z with +y up; +x must appear on the right, not mirrored.
TEST(CameraMatrices, AxesAppearWhereAPlayerExpects) {
    const auto c = view({0, 0, 0}, {0, 0, 0});
    EXPECT_GT(ndc(c, {1, 0, 5}).x, 0.1f) << "+x is to the right";
    EXPECT_GT(ndc(c, {0, 1, 5}).y, 0.1f) << "+y is up";
    EXPECT_NEAR(ndc(c, {0, 0, 5}).x, 0, 1e-6);
    EXPECT_LT(ndc(c, {0, 0, 5}).z, ndc(c, {0, 0, 50}).z) << "farther is deeper";
    EXPECT_GT(engine::project(c, {0, 0, -5}).w, -1e9f);
    EXPECT_LT(engine::project(c, {0, 0, -5}).w, 0) << "behind the camera";
}

TEST(CameraMatrices, HeadingNinetyLooksEastWithNorthOnTheLeft) {
    const auto c = view({0, 0, 0}, {0, 90, 0});
    EXPECT_NEAR(ndc(c, {5, 0, 0}).x, 0, 1e-5) << "east straight ahead";
    EXPECT_LT(ndc(c, {5, 0, 2}).x, 0) << "north is on the left";
    EXPECT_GT(ndc(c, {5, 0, -2}).x, 0) << "south is on the right";
}

TEST(CameraMatrices, PitchingDownBringsTheGroundUp) {
    const auto c = view({0, 10, 0}, {30, 0, 0}); // positive x pitch looks down
    // From a height of 10, a view 30 degrees down meets the ground 10 / tan(30) = 17.3 ahead, so
    // that point must sit at mid-height on the screen.
    EXPECT_NEAR(ndc(c, {0, 0, 10 / std::tan(glm::radians(30.0f))}).y, 0, 1e-4);
}

TEST(CameraMatrices, CullsSpheresOutsideTheView) {
    const auto c = view({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(c.sphereVisible({0, 0, 10}, 1));
    EXPECT_FALSE(c.sphereVisible({0, 0, -10}, 1)) << "behind";
    EXPECT_FALSE(c.sphereVisible({100, 0, 10}, 1)) << "far to the side";
    // The centre is behind the camera, but a radius of 1 reaches 0.5 in front, past the near plane
    // at 0.3.
    EXPECT_TRUE(c.sphereVisible({0, 0, -0.5f}, 1)) << "touching the camera";
    EXPECT_FALSE(c.sphereVisible({0, 0, 2000}, 1)) << "beyond the far plane";
    // Half of the 720 pixels over tan(30) is about 624, and at distance 10 that makes 62.4 pixels.
    EXPECT_NEAR(c.pixelRadius({0, 0, 10}, 1), 360 / std::tan(glm::radians(30.0f)) / 10, 1e-3);
}

TEST(CameraMatrices, NarrowScreensKeepTheSidewaysView) {
    EXPECT_FLOAT_EQ(engine::verticalFieldOfView(60, 16.0f / 9.0f), 60);
    EXPECT_FLOAT_EQ(engine::verticalFieldOfView(60, 21.0f / 9.0f), 60)
        << "wider screens see more to the sides";
    const float upright = engine::verticalFieldOfView(60, 9.0f / 16.0f);
    const float sideways = 2 * std::atan(std::tan(glm::radians(upright) / 2) * 9.0f / 16.0f);
    const float sidewaysWide = 2 * std::atan(std::tan(glm::radians(60.0f) / 2) * 16.0f / 9.0f);
    EXPECT_NEAR(sideways, sidewaysWide, 1e-4) << "a phone held upright sees as far to the sides";
    const auto upView =
        engine::cameraView({0, 0, 0}, engine::Quat(1, 0, 0, 0), 60, 9.0f / 16.0f, 0.3f, 1000, 1280);
    // At 16:9 a 60 degree view reaches about 45.7 degrees to either side, so 44 lies just inside
    // the edge.
    const float x = std::tan(glm::radians(44.0f)) * 10;
    EXPECT_LT(ndc(upView, {x, 0, 10}).x, 1) << "44 degrees to the side is still in view";
}

} // namespace
