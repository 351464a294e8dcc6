#include "control/CameraShake.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

void CameraShake::TriggerShake() {
    shakeTimeRemaining = shakeDuration;
}

void CameraShake::lateUpdate() {
    if (shakeTimeRemaining <= 0 && !displaced)
        return;
    const engine::Vec3 here = transform().localPosition();
    // a position other than the one the shake left is the view's new pose
    if (!displaced || !engine::sameBits(here, shaken_))
        viewPose_ = here;
    if (shakeTimeRemaining > 0) {
        shaken_ = viewPose_ + engine::random().insideUnitSphere() * shakeMagnitude;
        shakeTimeRemaining -= runtime().clock().delta();
        displaced = true;
    } else {
        shaken_ = viewPose_;
        displaced = false;
    }
    transform().setLocalPosition(shaken_);
}
