/*
 * Turns and moves the camera's own transform in the fixed step, turning first so that the movement
 * follows the new view direction.
 */
#include "control/FreeflightCamera.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

void FreeflightCamera::start() {
    if (auto* body = gameObject().getComponent<engine::Rigidbody>())
        body->freezeRotation = true;
}

void FreeflightCamera::fixedUpdate() {
    engine::Input& input = runtime().input();
    if (input.mouseButton(engine::MouseButton::Right)) {
        // The limit stops the view short of straight up or down: 88 plus a change of 5 becomes
        // 89.5, not 93.
        rotY = std::clamp(rotY + input.axis("Mouse Y") * mouseSensitivityY, -89.5f, 89.5f);
        const float yaw = transform().localEulerAngles().y + input.axis("Mouse X") * mouseSensitivityX;
        // A positive x angle looks down, hence the minus sign; roll is reset to 0.
        transform().setLocalEulerAngles({-rotY, yaw, 0});
    }
    move({0, 0, 1}, input.axis("Vertical"));
    move({1, 0, 0}, input.axis("Horizontal"));
}

// Along `direction` in the camera's own axes, by `amount` of full speed.
void FreeflightCamera::move(const engine::Vec3& direction, float amount) {
    if (amount == 0)
        return;
    engine::Input& input = runtime().input();
    const float speed = input.key(engine::Key::LeftShift) ? speedFast : speedNormal;
    // Half an axis at speed 10 with a 0.02 s step moves 0.1 units.
    const float step = amount * speed * runtime().clock().fixedDelta();
    transform().setLocalPosition(transform().localPosition() +
                                 transform().localRotation() * (direction * step));
}
