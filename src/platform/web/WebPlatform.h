// The platform of the page: the screen is the canvas's drawing buffer, sounds go to WebAudio,
// links open in a new browser tab, and a scene's data packs are downloaded before it loads.
#pragma once

#include "engine/core/Platform.h"
#include "platform/web/WebAudio.h"

namespace engine {

class Canvas;

class WebPlatform : public Platform {
public:
    explicit WebPlatform(const Canvas& canvas) : canvas_(canvas) {}

    AudioDevice& audioDevice() override { return audio_; }
    // Opens the link in a new tab without handing it this page; links that are no store page
    // (see isPageLink) are written to the log and not opened.
    void openLink(const std::string& url) override;
    Vec2 screenSize() const override;

    // Asks the page for the packs scene `name` needs; Loading while they download (the page shows
    // the progress), Failed (the page says why) when one cannot be had.
    SceneData sceneData(const std::string& name) override;

    // Once a frame, after the game's step.
    void endFrame(double time) { audio_.update(time); }

private:
    const Canvas& canvas_;
    WebAudio audio_;
};

} // namespace engine
