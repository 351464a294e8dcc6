#include "control/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

void CameraShake::TriggerShake() {
    originalPos = transform().localPosition();
    shakeTimeRemaining = shakeDuration;
}

void CameraShake::update() {
    if (shakeTimeRemaining > 0) {
        transform().setLocalPosition(originalPos + engine::random().insideUnitSphere() * shakeMagnitude);
        shakeTimeRemaining -= runtime().clock().delta();
        displaced = true;
    } else if (displaced) {
        // put the camera back, so that shake after shake does not walk it away
        transform().setLocalPosition(originalPos);
        displaced = false;
    }
}
