// The sound device on OpenAL: OpenAL Soft in the window, emscripten's OpenAL (over WebAudio) in
// the page. Each engine source has one OpenAL source for its
// plain sound; every one-shot gets a source of its own from a pool, returned when it ends.
// Gains go to OpenAL as the game computes them, so anything above 1 is clamped by OpenAL's
// maximum source gain of 1. Clips become 16-bit buffers once and are shared.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class OpenAlDevice : public AudioDevice {
public:
    // Opens the default device; null (with a log line) when none opens.
    static std::unique_ptr<OpenAlDevice> open();
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void start(const SoundStart& sound) override;
    void stop(uint64_t source, double time) override;
    void release(uint64_t source, double time) override;
    void update(double time) override;

    // Holds every sound where it is (the page went out of view) and lets them go on again.
    // Nothing happens on a device without ALC_SOFT_pause_device.
    void pause();
    void resume();

private:
    struct Voice {
        unsigned alSource;
        uint64_t owner;
        bool oneShot;
        std::shared_ptr<const AudioClip> clip; // keeps the buffer's clip while it sounds
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned alBuffer;
    };

    OpenAlDevice(void* device, void* context) : device_(device), context_(context) {}
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    unsigned takeSource();
    void stopVoices(uint64_t owner, bool oneShotsToo);
    void dropExpiredBuffers();

    void* device_;
    void* context_;
    std::vector<Voice> voices_;
    std::vector<unsigned> idle_;
    std::map<const AudioClip*, Buffer> buffers_;
};

} // namespace engine
