#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

uint64_t AudioSource::nextId() {
    static uint64_t counter = 0;
    return ++counter;
}

void AudioSource::awake() {
    if (playOnAwake && clip)
        play();
}

void AudioSource::onDestroy() {
    runtime().audio().release(id_, runtime().clock().time());
}

std::string AudioSource::sourceName() const {
    size_t index = 0;
    for (auto* s : gameObject().getComponents<AudioSource>()) {
        if (s == this)
            break;
        ++index;
    }
    return gameObject().name() + "#" + std::to_string(index);
}

void AudioSource::play() {
    if (!clip)
        return;
    const double now = runtime().clock().time();
    runtime().audio().start({id_, sourceName(), clip, volume, loop, false, now});
    if (pitch != 1)
        runtime().audio().adjust(id_, volume, pitch, now);
    playStarted_ = now;
    playLength_ = clip->length();
    playLooping_ = loop;
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot)
        return;
    runtime().audio().start(
        {id_, sourceName(), oneShot, volume * volumeScale, false, true, runtime().clock().time()});
}

void AudioSource::stop() {
    if (playStarted_ < 0)
        return;
    runtime().audio().stop(id_, runtime().clock().time());
    playStarted_ = -1;
}

void AudioSource::setLevels(float newVolume, float newPitch) {
    if (newVolume == volume && newPitch == pitch)
        return;
    volume = newVolume;
    pitch = newPitch;
    if (isPlaying())
        runtime().audio().adjust(id_, volume, pitch, runtime().clock().time());
}

bool AudioSource::isPlaying() const {
    if (playStarted_ < 0)
        return false;
    return playLooping_ || runtime().clock().time() < playStarted_ + playLength_;
}

} // namespace engine
