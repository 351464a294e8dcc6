// Draws a mesh with its materials. Meshes are the renderer's built-in shapes by name: "cube"
// (1 x 1 x 1), "sphere" (diameter 1), "cylinder" (diameter 1, height 2), "quad" (1 x 1 in x-y,
// facing -z), "plane" (10 x 10 in x-z), "disc" (diameter 1 in x-z), "cone" (diameter 1, height 1),
// "quad3" (the quad in three parts: the middle 65 %, then the left and the right end, square on a
// sign 8 x 1.4), "slab" (the cube's top face alone, facing up: pavement, whose sides would show
// through the pavement it joins). Material i draws part i of the mesh; materials beyond its parts draw the
// last part again, over it. `enabled` is the renderer's visibility.
//
// `drawFrom` and `drawUntil` are a draw-distance band: the renderer is drawn only while the
// horizontal distance from the camera to the centre of its bounds is at least `drawFrom` and less
// than `drawUntil` (scene units; 0 is no limit on that side). Two renderers of one object whose
// bands meet (one until d, the other from d) are never both drawn and never both hidden. The
// renderer applies the band while it draws; nothing runs per frame for it.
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
    float drawFrom = 0;
    float drawUntil = 0;

    // The first material, this renderer's own to change.
    Material& material() { return materials.edit(0); }
    // World-space box around the mesh.
    Bounds bounds() const;
    // Whether the draw-distance band admits a camera at `camera` (world space).
    bool inDrawBand(Vec3 camera) const;
};

// Local bounds of a built-in mesh; a unit cube for an unknown name.
Bounds meshBounds(std::string_view mesh);
bool meshExists(std::string_view mesh);

} // namespace engine
