// A body the physics step moves. Kinematic bodies are moved by their components and only take
// part in trigger detection; dynamic ones with wheel colliders drive on the flat ground (y = 0).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool freezeRotation = false;
    float mass = 1000;          // kg
    float drag = 0.3f;          // fraction of speed lost per second when coasting
    Vec3 centerOfMass{0, 0, 0}; // local
    Vec3 velocity{0, 0, 0};     // world units per second
    float yawRate = 0;          // degrees per second, for wheeled bodies
};

} // namespace engine
