#include "Speaker.h"

#include <espeak-ng/speak_lib.h>
#include <stdexcept>
#include <vector>

namespace assets {

namespace {

// Where the samples of the ongoing call go; set under the speaker's lock.
std::vector<float>* collecting = nullptr;

// espeak-ng hands each buffer of samples to this callback, on the calling thread.
int collect(short* wav, int count, espeak_EVENT*) {
    if (wav == nullptr || count <= 0 || collecting == nullptr)
        return 0;
    for (int i = 0; i < count; ++i)
        collecting->push_back(float(wav[i]) / 32768.0f);
    return 0;
}

} // namespace

Speaker& Speaker::instance() {
    static Speaker speaker;
    return speaker;
}

std::string Speaker::version() {
    return espeak_Info(nullptr);
}

void Speaker::initialise() {
    if (sampleRate_ > 0)
        return;
    sampleRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0);
    if (sampleRate_ <= 0)
        throw std::runtime_error("espeak-ng cannot start (is espeak-ng-data installed?)");
    espeak_SetSynthCallback(collect);
}

void Speaker::checkVoice(const std::string& name) {
    std::lock_guard lock(mutex_);
    initialise();
    selected_ = false;
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK)
        throw std::runtime_error("espeak-ng has no voice '" + name + "'");
}

void Speaker::select(const VoiceSettings& voice) {
    if (selected_ && voice == current_)
        return;
    selected_ = false;
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK)
        throw std::runtime_error("espeak-ng has no voice '" + voice.name + "'");
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    current_ = voice;
    selected_ = true;
}

AudioBuffer Speaker::speak(const std::string& text, const VoiceSettings& voice) {
    AudioBuffer speech;
    std::lock_guard lock(mutex_);
    initialise();
    select(voice);
    speech.sampleRate = sampleRate_;
    collecting = &speech.samples;
    const auto result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    collecting = nullptr;
    if (result != EE_OK)
        throw std::runtime_error("espeak-ng failed to speak '" + text + "'");
    return speech;
}

} // namespace assets
