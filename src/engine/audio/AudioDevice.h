// Where sounds go: the recording device in headless runs and tests, OpenAL in the window.
// Sources are identified by number; a plain play replaces the source's current plain sound,
// a one-shot plays over whatever sounds. Gains are passed as the game computes them (they may
// exceed 1); how they are applied is the device's matter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

struct SoundStart {
    uint64_t source = 0;
    std::string sourceName; // "scripts#2": the object and the source's index on it
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;
    bool loop = false;
    bool oneShot = false;
    double time = 0; // game time of the start, seconds
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void start(const SoundStart& sound) = 0;
    // Stops the source's plain sound (one-shots play on).
    virtual void stop(uint64_t source, double time) = 0;
    // New gain and pitch (1 = as recorded) for the source's plain sound, while it plays.
    virtual void adjust(uint64_t /*source*/, float /*gain*/, float /*pitch*/, double /*time*/) {}
    // The source is gone: everything it started stops.
    virtual void release(uint64_t source, double time) = 0;
    // Called once a frame with the game time.
    virtual void update(double /*time*/) {}
    // The game paused: every sound that plays now holds where it is, until resumeAll lets them go
    // on (sounds started meanwhile play as usual).
    virtual void pauseAll(double /*time*/) {}
    virtual void resumeAll(double /*time*/) {}
};

} // namespace engine
