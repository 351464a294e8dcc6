#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

CanvasScaling canvasScaling(Vec2 windowPixels) {
    if (windowPixels.x <= 0 || windowPixels.y <= 0)
        return {1, Canvas::kReferenceSize};
    // the whole reference area stays visible; the longer side shows more around it
    const float scale =
        std::min(windowPixels.x / Canvas::kReferenceSize.x, windowPixels.y / Canvas::kReferenceSize.y);
    return {scale, windowPixels / scale};
}

} // namespace engine
