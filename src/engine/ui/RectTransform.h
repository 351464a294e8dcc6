// Placement of a user-interface element relative to its parent element: anchored position
// (reference pixels from the anchor point), size, anchors and pivot. Rotation and scale are the
// object's transform (z rotation in degrees, counter-clockwise on screen).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    // Size of the element given its parent's size (anchors spread the element with the parent).
    Vec2 size(Vec2 parentSize) const { return sizeDelta + (anchorMax - anchorMin) * parentSize; }
    // Centre of the element in the parent's space (origin at the parent's centre), unrotated.
    Vec2 centre(Vec2 parentSize) const;
};

} // namespace engine
