// Line renderers as ribbons that face the camera: a quad per segment, corners shared with the
// neighbours so bends have no gaps. Width and colour run from start to end along the length;
// the texture is stretched once over the whole line or tiled once per world unit.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class LineRenderer;

struct LineVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// Appends the triangles of `line` (points taken through `objectToWorld` unless it uses world space).
void appendLine(const LineRenderer& line, const Mat4& objectToWorld, Vec3 cameraPosition,
                std::vector<LineVertex>& triangles);

} // namespace engine
