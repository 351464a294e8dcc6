/*
 * Builds the engine's named meshes as plain vertex and index data and holds them against what the
 * engine states about them by name, such as their bounds and radius. It also checks how the
 * indices split into parts, which way triangles wind, and that far versions cost less. No window
 * or GL context is opened, since buildMesh returns ordinary data.
 */
#include "platform/gl/BuiltinMeshes.h"

#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace engine;

// The bounds test covers just the names listed here, so a new mesh has to be added. A misspelt
// name still builds, as a cube.
const std::vector<std::string> kNames = {"cube", "sphere", "cylinder", "quad", "plane",
                                         "disc", "cone",   "quad3",    "slab"};

// Every mesh fills exactly the bounds the engine reports for it, at every level of detail.
TEST(BuiltinMeshes, FillTheEngineBounds) {
    for (const auto& name : kNames)
        for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
            const MeshData mesh = buildMesh(builtinMesh(name), detail);
            // The box starts inside out, so the first vertex replaces both corners.
            Vec3 lo(1e9f), hi(-1e9f);
            for (const auto& v : mesh.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_LE(glm::length(v.position), meshRadius(builtinMesh(name)) + 1e-4f) << name;
            }
            const Bounds b = meshBounds(name);
            // A polygon drawn inside a circle falls short between its corners: with six sides and
            // a radius of 0.5 it reaches only 0.433 there, 0.067 too little.
            const float tolerance = detail == 0 ? 1e-4f : 0.08f; // coarse round shapes sit just inside
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(lo[axis], b.min[axis], tolerance)
                    << name << " detail " << detail << " axis " << axis;
                EXPECT_NEAR(hi[axis], b.max[axis], tolerance)
                    << name << " detail " << detail << " axis " << axis;
            }
            EXPECT_EQ(mesh.indices.size() % 3, 0u);
            // Each part must start where the one before ended, and the last must end at the index
            // count. Parts of 6, 6 and 6 start at 0, 6 and 12 and end at 18; a gap or an overlap
            // breaks the chain.
            uint32_t next = 0; // the parts cover the indices in order
            for (const MeshPart& part : mesh.parts) {
                EXPECT_EQ(part.firstIndex, next) << name;
                EXPECT_EQ(part.indexCount % 3, 0u) << name;
                next += part.indexCount;
            }
            EXPECT_EQ(next, mesh.indices.size()) << name;
        }
}

// The large ceiling sign's mesh: the text in the middle part, an arrow square at each end.
TEST(BuiltinMeshes, Quad3HasTheMiddleThenTheLeftAndTheRightEnd) {
    const MeshData mesh = buildMesh(BuiltinMesh::Quad3, 0);
    ASSERT_EQ(mesh.parts.size(), 3u);
    struct Span {
        float left, right;
    };
    // Listed in part order, not from left to right: the middle comes first.
    const Span expected[] = {{-0.325f, 0.325f}, {-0.5f, -0.325f}, {0.325f, 0.5f}};
    for (size_t p = 0; p < 3; ++p) {
        // Left starts beyond right so that the first vertex sets both.
        Span span{1, -1};
        float uMin = 1, uMax = 0; // each part shows its whole texture across it
        for (uint32_t i = mesh.parts[p].firstIndex; i < mesh.parts[p].firstIndex + mesh.parts[p].indexCount;
             ++i) {
            const MeshVertex& v = mesh.vertices[mesh.indices[i]];
            span = {std::min(span.left, v.position.x), std::max(span.right, v.position.x)};
            uMin = std::min(uMin, v.uv.x);
            uMax = std::max(uMax, v.uv.x);
        }
        EXPECT_NEAR(span.left, expected[p].left, 1e-5f) << "part " << p;
        EXPECT_NEAR(span.right, expected[p].right, 1e-5f) << "part " << p;
        // The mesh is one unit wide and gets stretched to the sign. Each end is 0.175 of it, 0.175
        // x 8 = 1.4, the same as the height, so an arrow keeps its shape; the middle takes 0.65 x
        // 8 = 5.2.
        EXPECT_NEAR((span.right - span.left) * 8, p == 0 ? 5.2f : 1.4f, 1e-4f)
            << "square ends on a sign 8 x 1.4";
        EXPECT_EQ(uMin, 0) << "part " << p;
        EXPECT_EQ(uMax, 1) << "part " << p;
    }
    EXPECT_EQ(buildMesh(BuiltinMesh::Cube, 0).parts.size(), 1u);
}

// The renderer culls back faces of closed meshes: each triangle must face away from the inside.
TEST(BuiltinMeshes, ClosedMeshesWindOutwards) {
    for (const auto& name : {"cube", "sphere", "cylinder", "cone"}) {
        const MeshData mesh = buildMesh(builtinMesh(name), 0);
        const Bounds b = meshBounds(name);
        // The centre of the bounds lies inside these four shapes, and as they are convex, each
        // face must point away from it.
        const Vec3 inside = b.center();
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position;
            const Vec3 bb = mesh.vertices[mesh.indices[i + 1]].position;
            const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
            // The order of the corners decides the direction of this normal, so swapping two of
            // them flips the sign below. A triangle without area gives zero and fails as well.
            const Vec3 n = glm::cross(bb - a, c - a);
            EXPECT_GT(glm::dot(n, (a + bb + c) / 3.0f - inside), 0) << name << " triangle " << i / 3;
        }
    }
}

TEST(BuiltinMeshes, TheQuadFacesMinusZAndFarRoundShapesAreCheaper) {
    const MeshData quad = buildMesh(BuiltinMesh::Quad, 0);
    for (const auto& v : quad.vertices)
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    // A higher detail number means a coarser mesh; the farthest sphere must need less than a third
    // of the indices of the nearest.
    EXPECT_GT(buildMesh(BuiltinMesh::Sphere, 0).indices.size(),
              3 * buildMesh(BuiltinMesh::Sphere, 2).indices.size());
    EXPECT_EQ(builtinMesh("teapot"), BuiltinMesh::Cube) << "unknown names draw as their bounds say";
}

} // namespace
