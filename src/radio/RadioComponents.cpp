#include "radio/RadioComponents.h"

#include "engine/core/TypeRegistration.h"
#include "radio/MusicManager.h"
#include "radio/PlaySoundOnCollision.h"
#include "radio/RandomSoundPlayer.h"
#include "radio/Sounds.h"
#include "radio/VoicePacks.h"

namespace {

// Before the route checker (-50) and the flow controller (0), which transmit in their start-up.
constexpr int kSoundOrder = -100;
// Before the engine's own components (-1000), so that a second music object goes before its
// audio source could start playing.
constexpr int kMusicOrder = -2000;

template <class T>
void addVoicePack(engine::Registry& registry, std::string name) {
    auto type = registry.add<T>(std::move(name)).order(kSoundOrder);
    for (const VoiceClipInfo& clip : kVoiceClips)
        type.field(std::string(clip.name), clip.field);
}

template <int... Number>
void addVoicePacks(engine::Registry& registry, std::integer_sequence<int, Number...>) {
    (addVoicePack<VoicePack<Number + 1>>(registry, "Voice" + std::to_string(Number + 1)), ...);
}

} // namespace

void registerRadioComponents(engine::Registry& registry) {
    registry.add<Sounds>("Sounds")
        .order(kSoundOrder)
        .field("voiceFile", &Sounds::voiceFile)
        .field("pendingVoiceList", &Sounds::pendingVoiceList)
        .field("activeVoiceList", &Sounds::activeVoiceList)
        .field("sound_notification", &Sounds::sound_notification)
        .field("sound_achievement", &Sounds::sound_achievement)
        .field("sound_success", &Sounds::sound_success)
        .field("sound_failure", &Sounds::sound_failure)
        .field("sound_whoops", &Sounds::sound_whoops)
        .field("sound_incursion", &Sounds::sound_incursion)
        .field("explosion", &Sounds::explosion)
        .field("touchdown", &Sounds::touchdown)
        .field("reverser", &Sounds::reverser)
        .field("startup", &Sounds::startup)
        .field("gap_1000", &Sounds::gap_1000)
        .field("gap_500", &Sounds::gap_500)
        .field("gap_250", &Sounds::gap_250)
        .field("songNumberForRepeat", &Sounds::songNumberForRepeat)
        .field("frequencyActive", &Sounds::frequencyActive)
        .field("crashSoundOn", &Sounds::crashSoundOn)
        .field("songTimerActive", &Sounds::songTimerActive)
        .field("volume", &Sounds::volume)
        .field("pitch", &Sounds::pitch)
        .operation("reply", &Sounds::reply)
        .operation("runway", &Sounds::runway)
        .operation("pendingToActive", &Sounds::pendingToActive)
        .operation("transmit", &Sounds::transmit)
        .operation("startVoiceList", &Sounds::startVoiceList)
        .operation("continueVoiceList", &Sounds::continueVoiceList)
        .operation("finishedTransmission", &Sounds::finishedTransmission)
        .operation("sayAgain", &Sounds::sayAgain)
        .operation("playExplosion", &Sounds::playExplosion)
        .operation("playGap", &Sounds::playGap)
        .operation("playSuccess", &Sounds::playSuccess)
        .operation("playFailure", &Sounds::playFailure)
        .operation("playIncursion", &Sounds::playIncursion)
        .operation("playWhoops", &Sounds::playWhoops)
        .operation("playNotification", &Sounds::playNotification)
        .operation("playAchievement", &Sounds::playAchievement);

    addVoicePack<VoiceScript>(registry, "VoiceScript");
    addVoicePacks(registry, std::make_integer_sequence<int, kVoicePackCount>{});

    registry.add<RandomSoundPlayer>("RandomSoundPlayer")
        .field("audioClips", &RandomSoundPlayer::audioClips)
        .field("cooldownTime", &RandomSoundPlayer::cooldownTime);
    registry.add<PlaySoundOnCollision>("PlaySoundOnCollision")
        .field("cooldownTime", &PlaySoundOnCollision::cooldownTime);
    registry.add<MusicManager>("MusicManager")
        .order(kMusicOrder)
        .operation("DestroyMusicManager", &MusicManager::DestroyMusicManager);
}
