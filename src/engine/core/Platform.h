// What the engine needs from the machine it runs on. platform/headless and platform/desktop
// implement it; app/ picks one. Nothing here names a window, GL or sound library.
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
};

} // namespace engine
