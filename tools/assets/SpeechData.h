// What the radio voices say and how they sound, read from content/speech:
// words.json (clip field → text spoken) and voices.json (radio chain and the six voices).
#pragma once

#include "RadioVoice.h"
#include "VoiceSettings.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace assets {

struct SpokenWord {
    std::string field; // clip field of the voice pack, "decimal_"
    std::string clip;  // file name without extension: the field without a trailing '_'
    std::string text;  // what is said, "decimal"
};

struct VoicePack {
    std::string folder; // below the asset root, "au_kelvor"
    VoiceSettings voice;
    RadioSettings radio;        // the shared radio chain with the pack's own settings over it
    std::set<std::string> omit; // fields this pack takes from another pack's folder
};

struct SpeechData {
    std::vector<SpokenWord> words; // in the order of words.json
    RadioSettings radio;           // shared by the packs
    std::vector<VoicePack> packs;
};

// Throws std::runtime_error naming the file and the entry that is wrong; a voice pack whose
// folder is one of `takenFolders` is wrong too.
[[nodiscard]] SpeechData loadSpeech(const std::filesystem::path& speechDir,
                                    const std::set<std::string>& takenFolders = {});

} // namespace assets
