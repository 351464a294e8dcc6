// A wheel of a vehicle body: steering angle and motor torque in, world pose out.
// Belongs to the Rigidbody on an ancestor; the physics step drives that body on flat ground.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

class WheelCollider : public Component {
public:
    float radius = 0.35f;  // world units
    float steerAngle = 0;  // degrees, positive turns right
    float motorTorque = 0; // newton metres
    float brakeTorque = 0;

    void awake() override;
    void onDestroy() override;

    // Where the wheel and its tyre are: the wheel's position, turned by steering and spin.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* body() const;

private:
    friend class Physics;
    float spinDegrees_ = 0;
};

} // namespace engine
