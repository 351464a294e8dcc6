#include "platform/web/WebAudio.h"

#include "engine/core/Log.h"
#include "platform/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// emscripten's OpenAL resumes its audio context on keydown, mousedown and touchstart; a phone's
// browser counts only the end of a touch as the player's gesture, so that resumes it too.
EM_JS(void, resumeAudioOnGestures, (), {
    const resume = () => {
        if (AL.paused)
            return; // the page is out of view
        for (const id in AL.contexts)
            if (AL.contexts[id].audioCtx.state == 'suspended')
                AL.contexts[id].audioCtx.resume();
    };
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
        document.addEventListener(type, resume, true);
});

EM_JS(int, audioContextRunning, (), {
    for (const id in AL.contexts)
        if (AL.contexts[id].audioCtx.state == 'running')
            return 1;
    return 0;
});

EM_JS(int, pageSoundSwitchedOff, (), { return Module.page.soundOff() ? 1 : 0; });

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* device) {
    auto* openal = static_cast<OpenAlDevice*>(device);
    if (event->hidden)
        openal->pause();
    else
        openal->resume();
    return EM_FALSE;
}

} // namespace

WebAudio::WebAudio() : device_(OpenAlDevice::open()) {
    if (!device_)
        return;
    resumeAudioOnGestures();
    emscripten_set_visibilitychange_callback(device_.get(), EM_TRUE, visibilityChanged);
}

WebAudio::~WebAudio() {
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

bool WebAudio::unlocked() {
    return audioContextRunning() != 0;
}

void WebAudio::start(const SoundStart& sound) {
    if (device_ && (sound.loop || unlocked()))
        device_->start(sound);
}

void WebAudio::stop(uint64_t source, double time) {
    if (device_)
        device_->stop(source, time);
}

void WebAudio::release(uint64_t source, double time) {
    if (device_)
        device_->release(source, time);
}

void WebAudio::update(double time) {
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
