// The built-in shapes that MeshRenderer names, as triangle lists with normals and texture
// coordinates, in the sizes MeshRenderer.h states, each in one or more parts (material i of a
// renderer draws part i). Round shapes come in three levels of detail, chosen by how large they
// appear, so a field of a thousand lamps stays cheap. Triangles wind so that (b - a) x (c - a)
// points outwards.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A run of the index list drawn with one material.
struct MeshPart {
    uint32_t firstIndex = 0, indexCount = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<MeshPart> parts; // cover the indices in order
};

enum class BuiltinMesh { Cube, Sphere, Cylinder, Quad, Plane, Disc, Cone, Quad3, Slab, Count };
inline constexpr int kMeshDetailLevels = 3; // 0 finest

// Unknown names draw as the cube, as their bounds say.
BuiltinMesh builtinMesh(std::string_view name);
// `detail` 0..2; shapes without round parts ignore it.
MeshData buildMesh(BuiltinMesh mesh, int detail);
// Radius of the sphere around the mesh's local origin that holds it.
float meshRadius(BuiltinMesh mesh);

} // namespace engine
