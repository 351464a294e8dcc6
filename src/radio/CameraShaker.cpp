#include "radio/CameraShaker.h"

#include "engine/core/Runtime.h"

void shakeMainCamera(engine::Runtime& runtime) {
    if (engine::GameObject* camera = runtime.scene().find("Main Camera"))
        if (auto* shake = camera->getComponent<CameraShaker>())
            shake->TriggerShake();
}
