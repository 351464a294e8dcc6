// The fly-in of a start challenge, on the driven viewpoint: circles the aircraft model while
// closing in and looking at it; once close, takes the model's place 3 units above it, sends the
// model out of sight and starts the challenge clock.
#pragma once

#include "engine/core/Component.h"

class OrbitApproachAndDelete : public engine::Component {
public:
    engine::Ref<engine::Transform> target; // the aircraft model
    float orbitSpeed = 20;                 // degrees per second about the target's vertical axis
    float approachSpeed = 2;               // units per second of closing in
    float deleteDistance = 10;             // distance at which the approach ends
    bool isTargetReached = false;

    // Whether a fly-in is under way: it has an aircraft to reach and has not reached it.
    bool flyingIn() const { return target && !isTargetReached; }
    void update() override;

private:
    void arrive(engine::Transform& model);
};
