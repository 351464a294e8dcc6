// The sound player on "scripts": the radio sequencer that speaks a clearance word by word on one
// simulated frequency, and the effect players for the judgement and finish sounds.
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Registry;
} // namespace engine

class VoiceScript;
using VoiceClipField = std::shared_ptr<const engine::AudioClip> VoiceScript::*;

// What of a runway designator is spoken, in order: its digits, and the side letter (L, R or C,
// either case) that follows them; the word runway (any case, blanks anywhere) and everything else
// is dropped. "RUNWAY 08L", "runway08l" and "08 L" all give "08L"; "26C" gives "26C".
std::string runwayDesignator(std::string_view rwy);

class Sounds : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    // rep[0] is rep1 … rep[21] is rep22; an empty string is no word.
    using RadioWords = std::array<std::string, 22>;

    engine::Ref<VoiceScript> voiceFile;
    std::vector<Clip> pendingVoiceList;
    std::vector<Clip> activeVoiceList;
    Clip sound_notification, sound_achievement, sound_success, sound_failure, sound_whoops, sound_incursion,
        explosion, touchdown, reverser, startup;
    Clip gap_1000, gap_500, gap_250;
    int songNumberForRepeat = 0;
    bool frequencyActive = false;
    bool crashSoundOn = false, songTimerActive = false;
    float volume = 1;
    float pitch = 1;

    void awake() override;

    // Radio sequencer
    void transmissionQueue(int voice, const RadioWords& rep, const std::string& rwy);
    void reply(const std::string& rep);
    void runway(const std::string& rwy);
    void pendingToActive();
    void transmit();
    void finishedTransmission();
    // The pilot's "say again": the last clearance once more, when the frequency is free and
    // nothing waits for it; otherwise nothing.
    void sayAgain();

    // Effect players
    void playExplosion();
    void playTouchdown(engine::AudioSource& audioSource);
    void playReverser(engine::AudioSource& audioSource);
    void playStartup(engine::AudioSource& audioSource);
    void playGap();
    void playSuccess();
    void playFailure();
    void playIncursion();
    void playWhoops();
    void playNotification();
    void playAchievement();

private:
    void startVoiceList();
    void continueVoiceList();
    // Plays the head of the active list and schedules the next step its length + gapAdjust after
    // the head was due.
    void playHead(float volumeScale);
    // Appends the clip in `field` of the current pack, unless the pack lacks it.
    void appendClip(VoiceClipField field);
    void playEffect(const Clip& clip, float volumeScale);
    std::string describe() const;
    friend void registerRadioComponents(engine::Registry&);

    engine::Ref<engine::AudioSource> soundEffectAudioSource;
    engine::Ref<engine::AudioSource> voiceAudioSource;
    float gapAdjust = -0.2f;
    double nextClipDue_ = 0; // game time at which the clip after the head is meant to start
    struct Transmission {
        int voice = 0;
        RadioWords words;
        std::string runway;
    } last_; // what transmissionQueue was last asked to say
};
