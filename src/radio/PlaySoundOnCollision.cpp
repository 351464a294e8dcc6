#include "radio/PlaySoundOnCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneLookup.h"
#include "engine/physics/Collider.h"

void PlaySoundOnCollision::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
}

void PlaySoundOnCollision::onTriggerEnter(engine::Collider& other) {
    if (!canTrigger || other.gameObject().tag() != "DetectThis")
        return;
    if (engine::AudioSource* source = audioSource.get())
        source->play();
    // the camera shake lives in a folder above this one
    callIfPresent(runtime(), "Main Camera", "CameraShake", "TriggerShake");
    startRoutine(TriggerCooldown());
}

engine::Routine PlaySoundOnCollision::TriggerCooldown() {
    canTrigger = false;
    co_await engine::wait(cooldownTime);
    canTrigger = true;
}
