#include "platform/openal/OpenAlDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// More than enough for the radio, the effects and the music at once; OpenAL Soft offers 255.
constexpr size_t kMaxVoices = 64;

using DeviceCall = void (*)(ALCdevice*);

DeviceCall pauseExtension(ALCdevice* device, const char* name) {
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return nullptr;
    return reinterpret_cast<DeviceCall>(alcGetProcAddress(device, name));
}

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log().info("no sound device opened; the game plays silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        log().info("the sound device has no usable context; the game plays silently");
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    for (auto& v : voices_) {
        alSourceStop(v.alSource);
        alDeleteSources(1, &v.alSource);
    }
    for (unsigned s : idle_)
        alDeleteSources(1, &s);
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.alBuffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlDevice::pause() {
    auto* device = static_cast<ALCdevice*>(device_);
    if (DeviceCall call = pauseExtension(device, "alcDevicePauseSOFT"))
        call(device);
}

void OpenAlDevice::resume() {
    auto* device = static_cast<ALCdevice*>(device_);
    if (DeviceCall call = pauseExtension(device, "alcDeviceResumeSOFT"))
        call(device);
}

unsigned OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired())
        return it->second.alBuffer;
    if (it != buffers_.end()) { // an old clip's address came back: its buffer is free (no voice holds it)
        alDeleteBuffers(1, &it->second.alBuffer);
        buffers_.erase(it);
    }
    if (clip->channels() < 1 || clip->channels() > 2 || clip->frames() == 0)
        return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t>& pcm = clip->pcm();
    alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        log().error("the sound device cannot play '" + clip->name() + "'");
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

unsigned OpenAlDevice::takeSource() {
    if (!idle_.empty()) {
        const unsigned s = idle_.back();
        idle_.pop_back();
        return s;
    }
    if (voices_.size() >= kMaxVoices)
        return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenAlDevice::start(const SoundStart& sound) {
    if (!sound.clip)
        return;
    if (!sound.oneShot)
        stopVoices(sound.source, false);
    const unsigned buffer = bufferFor(sound.clip);
    const unsigned source = buffer ? takeSource() : 0;
    if (!source)
        return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(0.0f, sound.gain));
    alSourcei(source, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // every sound is heard as if at the listener
    alSourcePlay(source);
    voices_.push_back({source, sound.source, sound.oneShot, sound.clip});
}

void OpenAlDevice::stopVoices(uint64_t owner, bool oneShotsToo) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner != owner || (v.oneShot && !oneShotsToo))
            return false;
        alSourceStop(v.alSource);
        alSourcei(v.alSource, AL_BUFFER, 0);
        idle_.push_back(v.alSource);
        return true;
    });
}

void OpenAlDevice::stop(uint64_t source, double) {
    stopVoices(source, false);
}

void OpenAlDevice::release(uint64_t source, double) {
    stopVoices(source, true);
}

void OpenAlDevice::update(double) {
    std::erase_if(voices_, [&](const Voice& v) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.alSource, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED)
            return false;
        alSourcei(v.alSource, AL_BUFFER, 0);
        idle_.push_back(v.alSource);
        return true;
    });
    dropExpiredBuffers();
}

void OpenAlDevice::dropExpiredBuffers() {
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired())
            return false;
        alDeleteBuffers(1, &entry.second.alBuffer);
        return true;
    });
}

} // namespace engine
