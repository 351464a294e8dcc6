// One alpha for a user-interface subtree, multiplied into everything below it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
};

// Product of the group alphas from `object` up to the canvas.
float groupAlpha(const GameObject& object);

} // namespace engine
