// Jolts a camera for a moment when something hits or bangs: a random offset over the pose the
// camera's view gives it, a fresh one every frame. The offset is laid on after every update, so
// whatever moves the camera meanwhile (the move between the taxiing views) moves the centre of
// the shake with it, and when the shake ends the camera stands where the view put it.
#pragma once

#include "radio/CameraShaker.h"

class CameraShake : public CameraShaker {
public:
    float shakeDuration = 0.5f;  // seconds
    float shakeMagnitude = 0.2f; // radius of the offset, in the parent's units

    void lateUpdate() override;
    // Shakes for shakeDuration from now; restarts a running shake.
    void TriggerShake() override;

private:
    float shakeTimeRemaining = 0;
    bool displaced = false;          // the camera stands at shaken_, viewPose_ plus an offset
    engine::Vec3 viewPose_{0, 0, 0}; // where the view put the camera (its local position)
    engine::Vec3 shaken_{0, 0, 0};   // where the last frame's offset put it
};
