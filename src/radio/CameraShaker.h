// The camera shake as the trigger sound players see it: a jolt of the main camera when something
// bangs. CameraShake (control/, on "Main Camera") is its one implementation.
#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class Runtime;
}

class CameraShaker : public engine::Component {
public:
    static constexpr std::string_view lookupName = "CameraShake"; // for the lookups' messages

    virtual void TriggerShake() = 0;
};

// Shakes the camera of the object "Main Camera" when the scene has one with a shake; a scene
// without either is not a fault (the menu's props play their sounds unshaken).
void shakeMainCamera(engine::Runtime& runtime);
