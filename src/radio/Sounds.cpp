// The radio is one frequency: one transmission on the air at a time, the latest request waiting
// for it. Clips are chained by timed invocations, each starting gapAdjust (0.2 s) before the
// previous clip ends. Missing pieces of the scene (voice packs, clips, audio sources) are
// mended, never fatal: whatever is missing is left out, and the frequency always frees itself.
#include "radio/Sounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "radio/Vocabulary.h"
#include "radio/VoicePacks.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kRunwayWord = "runway";
constexpr float kSettlingSeconds = 1;

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

std::string runwayDesignator(std::string_view rwy) {
    // without blanks and without the word runway in any case: "Runway 08 l" -> "08l"
    std::string compact;
    for (char c : rwy)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += lower(c);
    for (size_t at = compact.find(kRunwayWord); at != std::string::npos; at = compact.find(kRunwayWord, at))
        compact.erase(at, kRunwayWord.size());
    // the digits, and a side letter only where it follows one
    std::string designator;
    for (size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        const bool afterDigit = i > 0 && std::isdigit(static_cast<unsigned char>(compact[i - 1]));
        if (std::isdigit(static_cast<unsigned char>(c)))
            designator += c;
        else if (afterDigit && (c == 'l' || c == 'r' || c == 'c'))
            designator += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return designator;
}

std::string Sounds::describe() const {
    return "Sounds on '" + gameObject().name() + "'";
}

void Sounds::awake() {
    const std::vector<engine::AudioSource*> sources = gameObject().getComponents<engine::AudioSource>();
    if (sources.size() < 3)
        engine::log().error(describe() + " needs three audio sources, found " +
                            std::to_string(sources.size()));
    if (sources.size() > 0)
        sources[0]->volume = 0.15f;
    if (sources.size() > 1)
        soundEffectAudioSource = sources[1];
    if (sources.size() > 2)
        voiceAudioSource = sources[2];
}

// --- radio sequencer -------------------------------------------------------------------------

void Sounds::transmissionQueue(int voice, const RadioWords& rep, const std::string& rwy) {
    last_ = {voice, rep, rwy};
    pendingVoiceList.clear();
    if (voice >= 1 && voice <= kVoicePackCount) {
        if (const engine::GameObject* voiceFiles = gameObject().child("voiceFiles")) {
            if (VoiceScript* pack = findVoicePack(*voiceFiles, voice))
                voiceFile = pack;
            else
                engine::log().error(describe() + " finds no Voice" + std::to_string(voice) +
                                    " on \"voiceFiles\"");
        } else {
            engine::log().error(describe() + " has no child \"voiceFiles\" with the voice packs");
        }
    }
    for (const std::string& word : rep)
        if (!word.empty())
            reply(word);
    if (!rwy.empty())
        runway(rwy);
    if (gap_1000)
        pendingVoiceList.push_back(gap_1000);
    pendingToActive();
}

void Sounds::reply(const std::string& rep) {
    if (VoiceClipField field = vocabularyClip(rep))
        appendClip(field);
}

void Sounds::runway(const std::string& rwy) {
    appendClip(&VoiceScript::runway);
    for (char c : runwayDesignator(rwy)) // C (centre) has no clip
        if (VoiceClipField field = vocabularyClip(std::string_view(&c, 1)))
            appendClip(field);
}

void Sounds::appendClip(VoiceClipField field) {
    const VoiceScript* pack = voiceFile.get();
    if (pack && pack->*field)
        pendingVoiceList.push_back(pack->*field);
}

void Sounds::pendingToActive() {
    if (frequencyActive || pendingVoiceList.empty())
        return;
    activeVoiceList.insert(activeVoiceList.end(), pendingVoiceList.begin(), pendingVoiceList.end());
    pendingVoiceList.clear();
    frequencyActive = true;
    startVoiceList();
}

void Sounds::transmit() {
    frequencyActive = true;
    startVoiceList();
}

void Sounds::startVoiceList() {
    if (activeVoiceList.empty()) {
        finishedTransmission(); // nothing to say: never hold the frequency
        return;
    }
    nextClipDue_ = runtime().clock().time();
    playHead(volume);
}

void Sounds::continueVoiceList() {
    if (!activeVoiceList.empty())
        activeVoiceList.erase(activeVoiceList.begin());
    if (activeVoiceList.empty()) {
        finishedTransmission();
        return;
    }
    playHead(1);
}

void Sounds::playHead(float volumeScale) {
    const Clip& clip = activeVoiceList.front();
    if (engine::AudioSource* source = voiceAudioSource.get())
        source->playOneShot(clip, volumeScale);
    // The next clip is due its length less the overlap after this one was due, not after the frame
    // that played it: the frames' rounding never adds up over a transmission. A clip shorter than
    // the overlap, or a late frame, hands over at the next frame.
    const float length = clip ? clip->length() : 0.0f;
    nextClipDue_ += std::max(0.0f, length + gapAdjust);
    invoke("continueVoiceList", static_cast<float>(nextClipDue_ - runtime().clock().time()));
}

void Sounds::finishedTransmission() {
    frequencyActive = false;
    invoke("pendingToActive", kSettlingSeconds);
}

void Sounds::sayAgain() {
    if (frequencyActive || !pendingVoiceList.empty() || last_.voice == 0)
        return;
    const Transmission again = last_;
    transmissionQueue(again.voice, again.words, again.runway);
}

// --- effect players --------------------------------------------------------------------------

void Sounds::playEffect(const Clip& clip, float volumeScale) {
    if (engine::AudioSource* source = soundEffectAudioSource.get())
        source->playOneShot(clip, volumeScale);
}

void Sounds::playExplosion() {
    playEffect(explosion, 1.5f);
}
void Sounds::playTouchdown(engine::AudioSource& audioSource) {
    audioSource.playOneShot(touchdown, 0.1f);
}
void Sounds::playReverser(engine::AudioSource& audioSource) {
    audioSource.playOneShot(reverser, 1);
}
void Sounds::playStartup(engine::AudioSource& audioSource) {
    audioSource.playOneShot(startup, 1);
}
void Sounds::playGap() {
    playEffect(gap_1000, 1);
}
void Sounds::playSuccess() {
    playEffect(sound_success, 1.3f);
}
void Sounds::playFailure() {
    playEffect(sound_failure, 1.5f);
}
void Sounds::playIncursion() {
    playEffect(sound_incursion, 1.5f);
}
void Sounds::playWhoops() {
    playEffect(sound_whoops, 1.5f);
}
void Sounds::playNotification() {
    playEffect(sound_notification, 0.4f);
}
void Sounds::playAchievement() {
    playEffect(sound_achievement, 0.3f);
}
