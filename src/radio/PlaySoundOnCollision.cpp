#include "radio/PlaySoundOnCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "radio/CameraShaker.h"

void PlaySoundOnCollision::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
}

void PlaySoundOnCollision::onTriggerEnter(engine::Collider& other) {
    if (!canTrigger || other.gameObject().tag() != "DetectThis")
        return;
    if (engine::AudioSource* source = audioSource.get())
        source->play();
    shakeMainCamera(runtime());
    startRoutine(TriggerCooldown());
}

engine::Routine PlaySoundOnCollision::TriggerCooldown() {
    canTrigger = false;
    co_await engine::wait(cooldownTime);
    canTrigger = true;
}
