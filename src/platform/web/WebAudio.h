// The page's sound: OpenAL over WebAudio. Browsers keep a page silent until the player first
// touches, clicks or presses a key; until then only looping sounds (the music) are started, to be
// heard from that moment, and one-shots are dropped rather than all heard at once later. Sound
// holds while the page is out of view, and the page's sound switch mutes it.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

class OpenAlDevice;

class WebAudio : public AudioDevice {
public:
    // Silent (with a log line) when the browser offers no WebAudio.
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void start(const SoundStart& sound) override;
    void stop(uint64_t source, double time) override;
    void release(uint64_t source, double time) override;
    // Follows the page's visibility and sound switch, then the device's own upkeep.
    void update(double time) override;

    // Whether the browser lets the page sound now (after the first gesture).
    static bool unlocked();

private:
    std::unique_ptr<OpenAlDevice> device_;
    bool muted_ = false;
};

} // namespace engine
