// Draws a mesh with its materials. Meshes are the renderer's built-in shapes by name: "cube"
// (1 x 1 x 1), "sphere" (diameter 1), "cylinder" (diameter 1, height 2), "quad" (1 x 1 in x-y,
// facing -z), "plane" (10 x 10 in x-z), "disc" (diameter 1 in x-z), "cone" (diameter 1, height 1),
// "quad3" (the quad in three parts: the middle 65 %, then the left and the right end, square on a
// sign 8 x 1.4), "slab" (the cube's top face alone, facing up: pavement, whose sides would show
// through the pavement it joins). Material i draws part i of the mesh; materials beyond its parts draw the last
// part again, over it. `enabled` is the renderer's visibility.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace engine {

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    MaterialList materials;

    // The first material, this renderer's own to change.
    Material& material() { return materials.edit(0); }
    // World-space box around the mesh.
    Bounds bounds() const;
};

// Local bounds of a built-in mesh; a unit cube for an unknown name.
Bounds meshBounds(std::string_view mesh);
bool meshExists(std::string_view mesh);

} // namespace engine
