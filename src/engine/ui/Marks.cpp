#include "engine/ui/Marks.h"

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject& Marks::place(Runtime& runtime, const Image& swatch, GameObject& parent, Vec2 corner, Vec2 at,
                         Vec2 size, Vec2 pivot) {
    GameObject& mark = runtime.instantiate(swatch.gameObject(), &parent);
    auto* rect = mark.getComponent<RectTransform>();
    if (!rect)
        rect = &mark.addComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = corner;
    rect->pivot = pivot;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    mark.transform().setLocalScale({1, 1, 1});
    mark.transform().setLocalRotation(Quat(1, 0, 0, 0));
    marks_.push_back(&mark);
    return mark;
}

void Marks::clear(Runtime& runtime) {
    for (auto& mark : marks_)
        if (mark)
            runtime.destroy(*mark);
    marks_.clear();
}

} // namespace engine
