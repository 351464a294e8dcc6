#include "radio/RandomSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "radio/CameraShaker.h"

void RandomSoundPlayer::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (audioClips.size() != kClipCount)
        engine::log().error("Please assign exactly 4 audio clips in the Inspector.");
}

void RandomSoundPlayer::onTriggerEnter(engine::Collider& /*other*/) {
    if (isOnCooldown || audioClips.size() != kClipCount) {
        engine::log().info("Sound is on cooldown. Please wait.");
        return;
    }
    const int pick = engine::random().range(0, static_cast<int>(kClipCount));
    if (engine::AudioSource* source = audioSource.get()) {
        source->clip = audioClips[static_cast<size_t>(pick)];
        source->play();
    }
    shakeMainCamera(runtime());
    startRoutine(StartCooldown());
}

engine::Routine RandomSoundPlayer::StartCooldown() {
    isOnCooldown = true;
    co_await engine::wait(cooldownTime);
    isOnCooldown = false;
}
