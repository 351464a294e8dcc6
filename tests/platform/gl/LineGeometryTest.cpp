#include "platform/gl/LineGeometry.h"

#include "engine/render/LineRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

struct LineFixture {
    LineRenderer line;
    std::vector<LineVertex> out;
    void build(Vec3 camera = {0, 10, 0}) { appendLine(line, Mat4(1), camera, out); }
};

TEST(LineGeometry, TiledTextureRepeatsOncePerWorldUnit) {
    LineFixture f;
    f.line.positions = {{-2.5f, 0, 0}, {2.5f, 0, 0}};
    f.line.textureMode = LineTextureMode::Tile;
    f.build();
    ASSERT_EQ(f.out.size(), 6u);
    float maxU = 0;
    for (const auto& v : f.out)
        maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 5);
    f.line.textureMode = LineTextureMode::Stretch;
    f.out.clear();
    f.build();
    EXPECT_FLOAT_EQ(f.out[1].uv.x, 1) << "stretched: the whole line is one texture width";
}

TEST(LineGeometry, WidthFacesTheCameraAndLoopsClose) {
    LineFixture f;
    f.line.positions = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    f.line.startWidth = f.line.endWidth = 0.2f;
    f.build({2, 1000, 2}); // from high above: the ribbon lies flat
    for (const auto& v : f.out)
        EXPECT_NEAR(v.position.y, 0, 1e-3);
    EXPECT_EQ(f.out.size(), 12u);
    f.line.loop = true;
    f.out.clear();
    f.build();
    EXPECT_EQ(f.out.size(), 18u) << "a closing segment back to the start";
}

TEST(LineGeometry, LocalPointsFollowTheObject) {
    LineFixture f;
    f.line.useWorldSpace = false;
    f.line.positions = {{0, 0, 0}, {1, 0, 0}};
    appendLine(f.line, glm::translate(Mat4(1), Vec3(10, 0, 0)), {10, 5, 0}, f.out);
    for (const auto& v : f.out)
        EXPECT_GE(v.position.x, 9.9f);
}

} // namespace
