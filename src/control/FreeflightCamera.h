// A free-flying camera: the keyboard axes move it along and across its view (faster with left
// Shift), the mouse turns it while the right button is held.
#pragma once

#include "engine/core/Component.h"

class FreeflightCamera : public engine::Component {
public:
    float speedNormal = 10;      // units per second
    float speedFast = 50;        // units per second with left Shift held
    float mouseSensitivityX = 5; // degrees of yaw per unit of "Mouse X"
    float mouseSensitivityY = 5; // degrees of pitch per unit of "Mouse Y"

    void start() override;
    void fixedUpdate() override;

    float pitch() const { return rotY; }

private:
    void move(const engine::Vec3& direction, float amount);
    float rotY = 0; // accumulated pitch, degrees, within -89.5..89.5
};
