// The six voice packs Voice1 … Voice6 on the object "voiceFiles": the same word list spoken by
// six controllers. The flow controller draws one number per airport visit; the radio picks the
// pack by that number for every transmission.
#pragma once

#include "radio/VoiceScript.h"

#include <array>

namespace engine {
class GameObject;
}

inline constexpr int kVoicePackCount = 6;

// Pack 3 was recorded before the last 34 cities were added and takes them from pack 5.
inline constexpr std::array<VoiceFolders, kVoicePackCount> kVoicePackFolders{{
    {"au_kelvor", "au_kelvor"},
    {"uk_sunnel", "uk_sunnel"},
    {"us_drova", "us_ostra"},
    {"us_pelquin", "us_pelquin"},
    {"us_ostra", "us_ostra"},
    {"us_fendle", "us_fendle"},
}};

template <int Number>
class VoicePack final : public VoiceScript {
    static_assert(Number >= 1 && Number <= kVoicePackCount);

public:
    void start() override { loadClips(kVoicePackFolders[Number - 1]); }
};

using Voice1 = VoicePack<1>;
using Voice2 = VoicePack<2>;
using Voice3 = VoicePack<3>;
using Voice4 = VoicePack<4>;
using Voice5 = VoicePack<5>;
using Voice6 = VoicePack<6>;

// The pack of that number (1 to 6) on `object`; null if it has none or the number is out of range.
VoiceScript* findVoicePack(const engine::GameObject& object, int number);
