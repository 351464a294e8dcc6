// A sound source on an object: a volume and a clip. play() plays the clip (replacing what the
// source played before); playOneShot plays a clip over whatever sounds, scaled. setLevels changes
// the volume and pitch of the plain sound while it plays (an engine that follows its speed).
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1; // of the plain sound; 2 is an octave up
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    // A copy plays as a source of its own.
    AudioSource(const AudioSource& other)
        : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
          playOnAwake(other.playOnAwake) {}

    void awake() override;
    void onDestroy() override;

    void play();
    void playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    void stop();
    void setLevels(float newVolume, float newPitch);
    // A plain play whose clip has not ended (or loops).
    bool isPlaying() const;
    uint64_t sourceId() const { return id_; }

private:
    std::string sourceName() const;
    uint64_t id_ = nextId();
    double playStarted_ = -1;
    float playLength_ = 0;
    bool playLooping_ = false;
    static uint64_t nextId();
};

} // namespace engine
