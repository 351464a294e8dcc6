/*
 * Passes the input axes to the wheel colliders in the fixed step and copies the resulting wheel
 * poses to the visible tyres each frame.
 */
#include "control/MovementControl.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {
constexpr float kSteerDegrees = 45;
}

void MovementControl::start() {
    m_rigidbody = componentOf<engine::Rigidbody>(gameObject(), "MovementControl");
    // Read once, so moving the marker later has no effect. Without a body the field is not checked
    // at all.
    if (m_rigidbody && requireField(centerOfMass, "MovementControl", "centerOfMass"))
        m_rigidbody->centerOfMass = centerOfMass->localPosition();
}

void MovementControl::update() {
    UpdateMeshesPositions();
}

void MovementControl::UpdateMeshesPositions() {
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        if (!wheelColliders[i] || !tyreMeshes[i])
            continue;
        engine::Vec3 position;
        engine::Quat rotation;
        wheelColliders[i]->getWorldPose(position, rotation);
        tyreMeshes[i]->setPosition(position);
        tyreMeshes[i]->setRotation(rotation);
    }
}

void MovementControl::fixedUpdate() {
    engine::Input& input = runtime().input();
    // Half an axis steers 22.5 degrees.
    const float steer = input.axis("Horizontal") * kSteerDegrees;
    // SlowTaxi scales this axis: at its factor of 0.4, full input gives 20 instead of 50.
    const float torque = input.axis("Vertical") * maxTorque;
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        if (!wheelColliders[i])
            continue;
        // Only the first two wheels steer, while each assigned wheel is driven.
        if (i < 2)
            wheelColliders[i]->steerAngle = steer;
        wheelColliders[i]->motorTorque = torque;
    }
}
