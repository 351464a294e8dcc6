#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Every awake camera of every runtime, in the order they woke; main thread only. Looking the
// main camera up here rather than walking the scene keeps the lookup independent of the number of
// objects (the airfield's lights make thousands).
std::vector<Camera*>& awakeCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::awake() {
    awakeCameras().push_back(this);
}

void Camera::onDestroy() {
    std::erase(awakeCameras(), this);
}

Camera* Camera::main(Runtime& runtime) {
    Camera* best = nullptr;
    for (Camera* c : awakeCameras())
        if (c->gameObject().runtime() == &runtime && c->isActiveAndEnabled() &&
            (!best || c->depth > best->depth))
            best = c;
    return best;
}

} // namespace engine
