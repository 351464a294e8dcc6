// What the engine needs from the machine it runs on. platform/headless, platform/desktop and
// platform/web implement it; app/ picks one. Nothing here names a window, GL or sound library.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

class AudioDevice;

class Platform {
public:
    virtual ~Platform() = default;
    virtual AudioDevice& audioDevice() = 0;
    // Opens a link (a store page) with the platform's opener; never through a shell.
    virtual void openLink(const std::string& url) = 0;
    // Size of the drawable area in pixels.
    virtual Vec2 screenSize() const = 0;

    // Whether the files scene `name` needs besides its content (pictures, sounds) are at hand:
    // always where they are on disk; the page downloads them first. A background load builds the
    // scene only once they are Ready, and fails on Failed (the platform has said why).
    enum class SceneData { Ready, Loading, Failed };

    // Hands `bytes` to the player as a file called `name` (the page: a download); false where the
    // platform has no such way (the desktop exports with its command line).
    virtual bool offerDownload(const std::string& /*name*/, const std::string& /*bytes*/) { return false; }
    virtual bool offersDownloads() const { return false; }
    virtual SceneData sceneData(const std::string& /*name*/) { return SceneData::Ready; }
};

} // namespace engine
