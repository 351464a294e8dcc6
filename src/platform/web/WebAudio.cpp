#include "platform/web/WebAudio.h"

#include "platform/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// (the bodies below are JavaScript)
// clang-format off
// Counts as the player's gesture what browsers count: the end of a touch, a click, a key. The
// device opens at the next frame; a browser that still holds its audio context (iOS) lets it run
// at the next gesture, unless the page is out of view (emscripten's OpenAL pauses it then).
EM_JS(void, watchForGestures, (), {
    const seen = () => {
        Module.page.gestureSeen = true;
        if (typeof AL == 'undefined' || AL.paused)
            return;
        for (const id in AL.contexts)
            if (AL.contexts[id].audioCtx.state == 'suspended')
                AL.contexts[id].audioCtx.resume();
    };
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
        document.addEventListener(type, seen, true);
});

EM_JS(int, gestureSeenOnPage, (), { return Module.page.gestureSeen ? 1 : 0; });

EM_JS(int, pageSoundSwitchedOff, (), { return Module.page.soundOff() ? 1 : 0; });
// clang-format on

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* device) {
    auto* openal = static_cast<OpenAlDevice*>(device);
    if (event->hidden)
        openal->pause();
    else
        openal->resume();
    return EM_FALSE;
}

} // namespace

WebAudio::WebAudio() {
    watchForGestures();
}

WebAudio::~WebAudio() {
    if (device_)
        emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

bool WebAudio::gestureSeen() {
    return gestureSeenOnPage() != 0;
}

void WebAudio::open() {
    opened_ = true;
    device_ = OpenAlDevice::open();
    if (!device_)
        return;
    emscripten_set_visibilitychange_callback(device_.get(), EM_TRUE, visibilityChanged);
    for (auto& [source, waiting] : loops_) {
        device_->start(waiting.sound);
        if (waiting.pitch != 1)
            device_->adjust(source, waiting.sound.gain, waiting.pitch, waiting.sound.time);
    }
    loops_.clear();
}

void WebAudio::start(const SoundStart& sound) {
    if (device_)
        device_->start(sound);
    else if (!opened_ && sound.loop && !sound.oneShot)
        loops_[sound.source] = {sound, 1};
}

void WebAudio::stop(uint64_t source, double time) {
    loops_.erase(source);
    if (device_)
        device_->stop(source, time);
}

void WebAudio::release(uint64_t source, double time) {
    loops_.erase(source);
    if (device_)
        device_->release(source, time);
}

void WebAudio::adjust(uint64_t source, float gain, float pitch, double time) {
    if (auto it = loops_.find(source); it != loops_.end()) {
        it->second.sound.gain = gain;
        it->second.pitch = pitch;
    }
    if (device_)
        device_->adjust(source, gain, pitch, time);
}

void WebAudio::update(double time) {
    if (!opened_ && gestureSeen())
        open();
    if (!device_)
        return;
    const bool muted = pageSoundSwitchedOff() != 0;
    if (muted != muted_) {
        alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
        muted_ = muted;
    }
    device_->update(time);
}

} // namespace engine
