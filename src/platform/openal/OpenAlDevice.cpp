#include "platform/openal/OpenAlDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// More than enough for the radio, the effects and the music at once; OpenAL Soft offers 255.
constexpr size_t kMaxVoices = 64;

// Band-limited resamplers, best first, as OpenAL Soft names them (1.19 says "11th order Sinc"
// and "23rd order Sinc"; later versions "11th order Sinc (fast)"/"12-point Sinc" and so on).
constexpr std::array<std::string_view, 4> kResamplerPreference = {"23rd order", "24-point", "11th order",
                                                                  "12-point"};

using DeviceCall = void (*)(ALCdevice*);

DeviceCall pauseExtension(ALCdevice* device, const char* name) {
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return nullptr;
    return reinterpret_cast<DeviceCall>(alcGetProcAddress(device, name));
}

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::withContext(void* opened, const int* attributes) {
    auto* device = static_cast<ALCdevice*>(opened);
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        log().info("the sound device has no usable context; the game plays silently");
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log().info("no sound device opened; the game plays silently");
        return nullptr;
    }
    return withContext(device, nullptr);
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoop ? openLoop(nullptr) : nullptr;
    if (!device)
        return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    return withContext(device, attributes);
}

std::vector<float> OpenAlDevice::render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(0, frames)));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(static_cast<ALCdevice*>(device_), "alcRenderSamplesSOFT"));
    if (renderSamples && frames > 0)
        renderSamples(static_cast<ALCdevice*>(device_), out.data(), frames);
    return out;
}

void OpenAlDevice::chooseResampler() {
    if (!alIsExtensionPresent("AL_SOFT_source_resampler"))
        return;
    auto nameOf = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (!nameOf)
        return;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (std::string_view wanted : kResamplerPreference)
        for (ALint i = 0; i < count; ++i) {
            const char* name = nameOf(AL_RESAMPLER_NAME_SOFT, i);
            if (name && std::string_view(name).find(wanted) != std::string_view::npos) {
                resampler_ = i;
                resamplerName_ = name;
                return;
            }
        }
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
    alSourcef(source, AL_PITCH, 1);
    if (resampler_ >= 0)
        alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler_);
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

void OpenAlDevice::adjust(uint64_t source, float gain, float pitch, double) {
    for (const Voice& v : voices_)
        if (v.owner == source && !v.oneShot) {
            alSourcef(v.alSource, AL_GAIN, std::max(0.0f, gain));
            alSourcef(v.alSource, AL_PITCH, std::clamp(pitch, 0.1f, 4.0f));
        }
}

void OpenAlDevice::release(uint64_t source, double) {
    stopVoices(source, true);
}

void OpenAlDevice::pauseAll(double) {
    for (const Voice& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.alSource, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            alSourcePause(v.alSource);
            held_.push_back(v.alSource);
        }
    }
}

void OpenAlDevice::resumeAll(double) {
    for (unsigned source : held_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) // not stopped or given to another sound meanwhile
            alSourcePlay(source);
    }
    held_.clear();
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
