// Jolts a camera for a moment when something hits or bangs: random offsets around the position
// it had when the shake was triggered, a fresh one every frame.
#pragma once

#include "radio/CameraShaker.h"

class CameraShake : public CameraShaker {
public:
    float shakeDuration = 0.5f;  // seconds
    float shakeMagnitude = 0.2f; // radius of the offset, in the parent's units

    void update() override;
    // Shakes around the current local position for shakeDuration; restarts a running shake.
    void TriggerShake() override;

private:
    engine::Vec3 originalPos{0, 0, 0};
    float shakeTimeRemaining = 0;
    bool displaced = false; // the camera still stands at a shaken offset
};
