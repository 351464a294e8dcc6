// The root of a user-interface tree. Layout is in reference pixels of a 1280 x 720 screen, centre
// anchored: the platform scales the reference to the window (uniformly, keeping pictures' shape).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1280, 720};
    int sortingOrder = 0; // canvases draw in ascending order
};

// Uniform scale from reference pixels to window pixels, and the reference area the window shows.
struct CanvasScaling {
    float scale;
    Vec2 visibleSize; // in reference pixels; wider or taller than 1280 x 720 when the window's shape differs
};
CanvasScaling canvasScaling(Vec2 windowPixels);

} // namespace engine
