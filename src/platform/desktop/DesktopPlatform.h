// The platform of the window: the screen is the window's drawable area, sounds go to OpenAL
// (or nowhere when muted or when no sound device opens), links go to the desktop's opener.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Platform.h"
#include "platform/desktop/LinkOpener.h"

#include <memory>

namespace engine {

class Window;

class DesktopPlatform : public Platform {
public:
    // `mute`: no sound device is opened at all.
    DesktopPlatform(Window& window, bool mute);
    ~DesktopPlatform() override;

    AudioDevice& audioDevice() override { return *audio_; }
    void openLink(const std::string& url) override { links_.open(url); }
    Vec2 screenSize() const override;

    // Once a frame, after the game's step.
    void endFrame(double time);
    bool hasSound() const { return hasSound_; }

private:
    Window& window_;
    std::unique_ptr<AudioDevice> audio_;
    LinkOpener links_;
    bool hasSound_ = false;
};

} // namespace engine
