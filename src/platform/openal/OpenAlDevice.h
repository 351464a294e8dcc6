// The sound device on OpenAL: OpenAL Soft in the window, emscripten's OpenAL (over WebAudio) in
// the page. Each engine source has one OpenAL source for its plain sound; every one-shot gets a
// source of its own from a pool, returned when it ends.
// Gains go to OpenAL as the game computes them, so anything above 1 is clamped by OpenAL's
// maximum source gain of 1. Clips become 16-bit buffers once and are shared. Clips recorded at
// a lower rate than the device's are resampled with OpenAL Soft's best band-limited (sinc)
// resampler where the library offers one, so no mirror images of the voice sound above it.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlDevice : public AudioDevice {
public:
    // Opens the default device; null (with a log line) when none opens.
    static std::unique_ptr<OpenAlDevice> open();
    // The device's render of `seconds` of what was started, for a test of the mix: a loopback
    // device (no sound card) at `sampleRate`, mono float. Null when loopback is missing.
    static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate);
    std::vector<float> render(int frames);
    // The name of the resampler the sources use ("" for the library's default).
    const std::string& resamplerName() const { return resamplerName_; }
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void start(const SoundStart& sound) override;
    void stop(uint64_t source, double time) override;
    void release(uint64_t source, double time) override;
    void update(double time) override;
    void adjust(uint64_t source, float gain, float pitch, double time) override;
    void pauseAll(double time) override;
    void resumeAll(double time) override;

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

    OpenAlDevice(void* device, void* context) : device_(device), context_(context) { chooseResampler(); }
    static std::unique_ptr<OpenAlDevice> withContext(void* device, const int* attributes);
    void chooseResampler();
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    unsigned takeSource();
    void stopVoices(uint64_t owner, bool oneShotsToo);
    void dropExpiredBuffers();

    void* device_;
    void* context_;
    std::vector<Voice> voices_;
    std::vector<unsigned> held_; // the sources pauseAll held
    std::vector<unsigned> idle_;
    std::map<const AudioClip*, Buffer> buffers_;
    int resampler_ = -1; // AL_SOURCE_RESAMPLER_SOFT index; -1: the library's default
    std::string resamplerName_;
};

} // namespace engine
