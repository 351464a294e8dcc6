// An on-screen joystick read by name through Input ("Movement"). The platform moves the knob
// from touches, the mouse or a controller's stick; each axis is -1..1 and 0 when released.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

class VirtualJoystick : public Component {
public:
    std::string joystickName = "Movement";
    float radius = 90; // knob travel in reference pixels
    // What vertical() reports is the knob's deflection times this (a game's slow mode); the knob
    // itself follows the finger.
    float verticalScale = 1;

    void awake() override;
    void onDestroy() override;

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y * verticalScale; }
    // Sets the deflection; clamped to the unit circle.
    void setValue(Vec2 value);
    Vec2 value() const { return value_; }

private:
    Vec2 value_{0, 0};
};

} // namespace engine
