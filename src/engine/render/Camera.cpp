#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"

namespace engine {

Camera* Camera::main(Runtime& runtime) {
    Camera* best = nullptr;
    runtime.scene().forEach([&](GameObject& o) {
        if (!o.activeInHierarchy())
            return true;
        for (auto* c : o.getComponents<Camera>())
            if (c->enabled() && (!best || c->depth > best->depth))
                best = c;
        return true;
    });
    return best;
}

} // namespace engine
