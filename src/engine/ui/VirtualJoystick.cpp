#include "engine/ui/VirtualJoystick.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

void VirtualJoystick::awake() {
    runtime().input().registerJoystick(*this);
}

void VirtualJoystick::onDestroy() {
    runtime().input().unregisterJoystick(*this);
}

void VirtualJoystick::setValue(Vec2 value) {
    const float length = glm::length(value);
    value_ = length > 1 ? value / length : value;
}

} // namespace engine
