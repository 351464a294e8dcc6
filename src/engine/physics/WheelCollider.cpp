/*
 * Keeps a wheel registered with the physics world from awake until onDestroy, finds the body that
 * carries it and composes its world pose.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void WheelCollider::awake() {
    runtime().physics().add(*this);
}

void WheelCollider::onDestroy() {
    runtime().physics().remove(*this);
}

Rigidbody* WheelCollider::body() const {
    // The search starts at the wheel's own object, so the nearest body up the chain wins.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* b = o->getComponent<Rigidbody>())
            return b;
    return nullptr;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = transform().position();
    // spin happens about the steered axle, so steering comes first
    rotation =
        transform().rotation() * quatFromEuler({0, steerAngle, 0}) * quatFromEuler({spinDegrees_, 0, 0});
}

} // namespace engine
