// A four-wheeled vehicle driven by the keyboard axes through the physics wheels; the visible
// tyres follow the wheels every frame.
#pragma once

#include "engine/core/Component.h"

#include <array>

namespace engine {
class Rigidbody;
class WheelCollider;
} // namespace engine

class MovementControl : public engine::Component {
public:
    std::array<engine::Ref<engine::WheelCollider>, 4> wheelColliders; // 0 and 1 steer
    std::array<engine::Ref<engine::Transform>, 4> tyreMeshes;         // same order as the wheels
    float maxTorque = 50;                                             // newton metres at full axis
    engine::Ref<engine::Transform> centerOfMass; // its local position is the body's centre of mass

    // Run at start-up so that the centre of mass applies.
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void UpdateMeshesPositions();

    engine::Rigidbody* body() const { return m_rigidbody.get(); }

private:
    engine::Ref<engine::Rigidbody> m_rigidbody;
};
