// The platform of the page: the screen is the canvas's drawing buffer, sounds go to WebAudio,
// links open in a new browser tab, and a scene's data packs are downloaded (and its sounds
// decoded) before it loads.
#pragma once

#include "engine/core/Platform.h"
#include "platform/web/WebAudio.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;
class Resources;

class WebPlatform : public Platform {
public:
    explicit WebPlatform(const Canvas& canvas) : canvas_(canvas) {}

    AudioDevice& audioDevice() override { return audio_; }
    // Opens the link in a new tab without handing it this page, a store link as the store's web
    // page; links that are no web page (see isPageLink) are written to the log and not opened.
    void openLink(const std::string& url) override;
    Vec2 screenSize() const override;
    // A download of the file, made by the page from the bytes.
    bool offerDownload(const std::string& name, const std::string& bytes) override;
    bool offersDownloads() const override { return true; }

    // Asks the page for the packs scene `name` needs; Loading while they download (the page shows
    // the progress), Failed (the page says why) when one cannot be had. Once they are in, their
    // sounds are decoded ahead into `resources` (see decodeSoundsInto), a slice a frame, so that
    // no frame of the page decodes the hundreds of clips a scene's start asks for.
    SceneData sceneData(const std::string& name) override;
    void decodeSoundsInto(Resources& resources) { resources_ = &resources; }

    // Once a frame, after the game's step.
    void endFrame(double time) { audio_.update(time); }

private:
    const Canvas& canvas_;
    WebAudio audio_;
    Resources* resources_ = nullptr;
    std::vector<std::string> sounds_; // to decode before the scene that waits is built
};

} // namespace engine
