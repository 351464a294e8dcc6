// The page's sound: OpenAL over WebAudio. Browsers let a page sound only after the player's first
// touch, click or key, so the device opens then. Looping sounds started before (the menu's music)
// are kept and start with it; one-shots of that time are dropped, not all heard at once later.
// Sound holds while the page is out of view, and the page's sound switch mutes it.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>

namespace engine {

class OpenAlDevice;

class WebAudio : public AudioDevice {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void start(const SoundStart& sound) override;
    void stop(uint64_t source, double time) override;
    void release(uint64_t source, double time) override;
    void adjust(uint64_t source, float gain, float pitch, double time) override;
    // Opens the device after the first gesture, follows the sound switch, then the device's upkeep.
    void update(double time) override;

    // Whether the page has had the player's first gesture.
    static bool gestureSeen();

private:
    void open();

    std::unique_ptr<OpenAlDevice> device_;
    bool opened_ = false; // tried: a browser without WebAudio stays silent
    bool muted_ = false;
    struct WaitingLoop {
        SoundStart sound;
        float pitch = 1;
    };
    std::map<uint64_t, WaitingLoop> loops_; // looping sounds waiting for the device, by source
};

} // namespace engine
