#include "engine/ui/CanvasGroup.h"

namespace engine {

float groupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->getComponent<CanvasGroup>())
            alpha *= group->alpha;
    return alpha;
}

} // namespace engine
