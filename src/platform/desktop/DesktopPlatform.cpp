#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/Window.h"
#include "platform/openal/OpenAlDevice.h"
#include "platform/openal/SilentAudioDevice.h"

namespace engine {

DesktopPlatform::DesktopPlatform(Window& window, bool mute) : window_(window) {
    if (!mute)
        audio_ = OpenAlDevice::open();
    hasSound_ = audio_ != nullptr;
    if (!audio_)
        audio_ = std::make_unique<SilentAudioDevice>();
}

DesktopPlatform::~DesktopPlatform() = default;

Vec2 DesktopPlatform::screenSize() const {
    return window_.drawableSize();
}

void DesktopPlatform::endFrame(double time) {
    audio_->update(time);
    links_.reap();
}

} // namespace engine
