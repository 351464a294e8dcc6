// Layers of surfaces lying on one another, centimetres apart: the pavement on the grass (its
// materials' decal layers), the paint on the pavement, a sign's panel, frame and letters on its
// face. Each layer is drawn nearer than the one below by a depth offset that holds at any
// distance (a few steps of the depth buffer, plus the surface's own slope), so layers never fight,
// seen from the taxiway or from high above.
#pragma once

#include "engine/render/Material.h"

namespace engine {

inline constexpr int kPaintLayer = Material::kMaxDecalLayer + 1; // above every pavement layer

// Sizes the offsets for the depth buffer of the bound framebuffer: called before a frame is drawn
// into it. The window's own buffer can be finer than an offscreen one (32 bits under some X
// servers, 24 offscreen), and the same number of its steps is then a far smaller depth.
void matchDecalLayersToDepthBuffer();

// 0 draws without an offset.
void useDecalLayer(int layer);

} // namespace engine
