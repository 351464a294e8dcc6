#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 RectTransform::centre(Vec2 parentSize) const {
    const Vec2 anchorCentre = ((anchorMin + anchorMax) * 0.5f - Vec2(0.5f)) * parentSize;
    const Vec2 s = size(parentSize);
    return anchorCentre + anchoredPosition + (Vec2(0.5f) - pivot) * s;
}

} // namespace engine
