#include "platform/gl/BuiltinMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Segments around the axis for the three levels of detail.
constexpr std::array<int, kMeshDetailLevels> kRoundSegments = {20, 10, 6};

class Builder {
public:
    MeshData data;

    uint16_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        data.vertices.push_back({p, n, uv});
        return static_cast<uint16_t>(data.vertices.size() - 1);
    }
    // Adds the triangle so that it faces along `outward`.
    void triangle(uint16_t a, uint16_t b, uint16_t c, Vec3 outward) {
        const Vec3 pa = data.vertices[a].position, pb = data.vertices[b].position,
                   pc = data.vertices[c].position;
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0)
            std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // A flat rectangle with corners origin, origin + u, origin + u + v, origin + v, facing `normal`.
    void rectangle(Vec3 origin, Vec3 u, Vec3 v, Vec3 normal, Vec2 uvScale = {1, 1}) {
        const uint16_t a = vertex(origin, normal, {0, 0});
        const uint16_t b = vertex(origin + u, normal, {uvScale.x, 0});
        const uint16_t c = vertex(origin + u + v, normal, uvScale);
        const uint16_t d = vertex(origin + v, normal, {0, uvScale.y});
        triangle(a, b, c, normal);
        triangle(a, c, d, normal);
    }
    // A flat disc of `radius` at height y, facing up or down.
    void disc(float y, float radius, int segments, Vec3 normal) {
        const uint16_t centre = vertex({0, y, 0}, normal, {0.5f, 0.5f});
        std::vector<uint16_t> rim;
        for (int i = 0; i <= segments; ++i) {
            const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            rim.push_back(vertex({c * radius, y, s * radius}, normal, {0.5f + c * 0.5f, 0.5f + s * 0.5f}));
        }
        for (int i = 0; i < segments; ++i)
            triangle(centre, rim[static_cast<size_t>(i)], rim[static_cast<size_t>(i + 1)], normal);
    }
    // The side of a round shape from radius r0 at y0 to r1 at y1.
    void side(float y0, float r0, float y1, float r1, int segments) {
        const float slope = (r0 - r1) / (y1 - y0);
        std::vector<std::pair<uint16_t, uint16_t>> ring;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(kTau * u), s = std::sin(kTau * u);
            const Vec3 n = glm::normalize(Vec3(c, slope, s));
            ring.emplace_back(vertex({c * r0, y0, s * r0}, n, {u, 0}),
                              vertex({c * r1, y1, s * r1}, n, {u, 1}));
        }
        for (int i = 0; i < segments; ++i) {
            auto [a, b] = ring[static_cast<size_t>(i)];
            auto [c, d] = ring[static_cast<size_t>(i + 1)];
            const float mid = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            const Vec3 out(std::cos(mid), 0, std::sin(mid));
            triangle(a, c, d, out);
            if (r1 > 0) // a cone's tip has no second triangle
                triangle(a, d, b, out);
        }
    }
};

MeshData cube() {
    Builder b;
    const float h = 0.5f;
    b.rectangle({-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    b.rectangle({h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    b.rectangle({-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    b.rectangle({-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    b.rectangle({h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    b.rectangle({-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    return b.data;
}

MeshData sphere(int segments) {
    Builder b;
    const int rings = (segments / 2 + 1) / 2 * 2; // even, so a ring lies on the equator
    std::vector<std::vector<uint16_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = std::numbers::pi_v<float> * v;
        std::vector<uint16_t> row;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const Vec3 n(std::sin(polar) * std::cos(kTau * u), -std::cos(polar),
                         std::sin(polar) * std::sin(kTau * u));
            row.push_back(b.vertex(n * 0.5f, n, {u, v}));
        }
        grid.push_back(std::move(row));
    }
    for (size_t r = 0; r < static_cast<size_t>(rings); ++r)
        for (size_t i = 0; i < static_cast<size_t>(segments); ++i) {
            const uint16_t a = grid[r][i], c = grid[r][i + 1], d = grid[r + 1][i + 1], e = grid[r + 1][i];
            const Vec3 out = b.data.vertices[a].position + b.data.vertices[d].position;
            if (r != 0)
                b.triangle(a, c, d, out);
            if (r + 1 != static_cast<size_t>(rings))
                b.triangle(a, d, e, out);
        }
    return b.data;
}

MeshData cylinder(int segments) {
    Builder b;
    b.side(-1, 0.5f, 1, 0.5f, segments);
    b.disc(1, 0.5f, segments, {0, 1, 0});
    b.disc(-1, 0.5f, segments, {0, -1, 0});
    return b.data;
}

MeshData cone(int segments) {
    Builder b;
    b.side(0, 0.5f, 1, 0, segments);
    b.disc(0, 0.5f, segments, {0, -1, 0});
    return b.data;
}

MeshData quad() {
    Builder b;
    b.rectangle({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return b.data;
}

// The quad in three parts side by side, each with its own texture square: 0 the middle, 1 the left
// end, 2 the right end (as seen from -z), the ends square on a panel 8 x 1.4.
MeshData quad3() {
    constexpr float kEnd = 0.175f;
    Builder b;
    const std::array<std::pair<float, float>, 3> spans = {
        {{-0.5f + kEnd, 1 - 2 * kEnd}, {-0.5f, kEnd}, {0.5f - kEnd, kEnd}}}; // left edge, width
    for (auto [left, width] : spans) {
        const auto first = static_cast<uint32_t>(b.data.indices.size());
        b.rectangle({left, -0.5f, 0}, {width, 0, 0}, {0, 1, 0}, {0, 0, -1});
        b.data.parts.push_back({first, static_cast<uint32_t>(b.data.indices.size()) - first});
    }
    return b.data;
}

MeshData plane() {
    Builder b;
    b.rectangle({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
    return b.data;
}

MeshData slab() {
    Builder b;
    b.rectangle({-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    return b.data;
}

MeshData disc(int segments) {
    Builder b;
    b.disc(0, 0.5f, segments, {0, 1, 0});
    return b.data;
}

} // namespace

BuiltinMesh builtinMesh(std::string_view name) {
    static constexpr std::array<std::string_view, static_cast<size_t>(BuiltinMesh::Count)> names = {
        "cube", "sphere", "cylinder", "quad", "plane", "disc", "cone", "quad3", "slab"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<BuiltinMesh>(i);
    return BuiltinMesh::Cube;
}

namespace {
MeshData shape(BuiltinMesh mesh, int detail) {
    const int segments = kRoundSegments[static_cast<size_t>(std::clamp(detail, 0, kMeshDetailLevels - 1))];
    switch (mesh) {
    case BuiltinMesh::Sphere:
        return sphere(segments);
    case BuiltinMesh::Cylinder:
        return cylinder(segments);
    case BuiltinMesh::Quad:
        return quad();
    case BuiltinMesh::Plane:
        return plane();
    case BuiltinMesh::Disc:
        return disc(segments);
    case BuiltinMesh::Cone:
        return cone(segments);
    case BuiltinMesh::Quad3:
        return quad3();
    case BuiltinMesh::Slab:
        return slab();
    default:
        return cube();
    }
}
} // namespace

MeshData buildMesh(BuiltinMesh mesh, int detail) {
    MeshData data = shape(mesh, detail);
    if (data.parts.empty())
        data.parts.push_back({0, static_cast<uint32_t>(data.indices.size())});
    return data;
}

float meshRadius(BuiltinMesh mesh) {
    switch (mesh) {
    case BuiltinMesh::Sphere:
        return 0.5f;
    case BuiltinMesh::Cylinder:
        return std::sqrt(0.25f + 1.0f);
    case BuiltinMesh::Quad:
    case BuiltinMesh::Quad3:
        return std::sqrt(0.5f) * 1.0f;
    case BuiltinMesh::Plane:
        return std::sqrt(50.0f);
    case BuiltinMesh::Disc:
        return 0.5f;
    case BuiltinMesh::Cone:
        return std::sqrt(0.25f + 1.0f);
    default:
        return std::sqrt(0.75f);
    }
}

} // namespace engine
