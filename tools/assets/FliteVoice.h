// flite's voices for the voice packs: kal (8 kHz), kal16, awb, rms and slt (16 kHz).
// Not thread-safe; the speech workers use it, each in a process of its own.
#pragma once

#include "VoiceSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assets::flite {

// Registers every voice; once, before the speech workers are forked.
void registerVoices();
[[nodiscard]] bool knows(const std::string& name);
[[nodiscard]] std::string version();

// Speaks `text` with the voice's pace and pitch, inside its carrier phrase if it has one, and
// cuts the text's words out of it. False when the voice is unknown or nothing was spoken.
bool speak(const VoiceSettings& voice, const std::string& text, std::vector<int16_t>& samples,
           int& sampleRate);

} // namespace assets::flite
