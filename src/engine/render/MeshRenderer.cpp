/*
 * Gives the local box of each built-in mesh, carries it into world space, and decides from its
 * centre whether a camera distance lies in the draw band. A mesh name is matched exactly, and both
 * bounds() and inDrawBand() depend on meshBounds().
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>

namespace engine {

Bounds meshBounds(std::string_view mesh) {
    if (mesh == "cylinder")
        return {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}};
    if (mesh == "quad" || mesh == "quad3")
        return {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    if (mesh == "plane")
        return {{-5, 0, -5}, {5, 0, 5}};
    if (mesh == "disc")
        return {{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}};
    if (mesh == "cone")
        return {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}};
    // Flat at y = 0.5, the height of the cube's top face, not at the origin.
    if (mesh == "slab")
        return {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
}

bool meshExists(std::string_view mesh) {
    static constexpr std::array<std::string_view, 9> known = {"cube", "sphere", "cylinder", "quad", "plane",
                                                              "disc", "cone",   "quad3",    "slab"};
    return std::find(known.begin(), known.end(), mesh) != known.end();
}

Bounds MeshRenderer::bounds() const {
    const Bounds local = meshBounds(mesh);
    const Mat4& m = transform().localToWorld();
    // Starts inside out, so the first corner replaces both limits.
    Bounds world{Vec3(1e30f), Vec3(-1e30f)};
    // Each bit of i picks max or min on one axis: i = 5 takes max x, min y, max z. All eight
    // corners are needed because rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                          (i & 4) ? local.max.z : local.min.z);
        const Vec3 w = Vec3(m * glm::vec4(corner, 1));
        world.min = glm::min(world.min, w);
        world.max = glm::max(world.max, w);
    }
    return world;
}

bool MeshRenderer::inDrawBand(Vec3 camera) const {
    if (drawFrom <= 0 && drawUntil <= 0)
        return true;
    // the centre of a transformed box is the transformed centre: no need for the corners
    const Vec3 centre = Vec3(transform().localToWorld() * glm::vec4(meshBounds(mesh).center(), 1));
    const float dx = centre.x - camera.x, dz = centre.z - camera.z;
    const float d2 = dx * dx + dz * dz;
    // Squared distances avoid a root. At exactly 100 units, drawFrom = 100 admits the camera and
    // drawUntil = 100 does not.
    const bool farEnough = drawFrom <= 0 || d2 >= drawFrom * drawFrom;
    const bool nearEnough = drawUntil <= 0 || d2 < drawUntil * drawUntil;
    return farEnough && nearEnough;
}

} // namespace engine
