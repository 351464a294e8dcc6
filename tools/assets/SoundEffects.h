// The game's non-radio sounds, synthesised: effects, radio gaps and the cockpit ambience.
#pragma once

#include "AudioBuffer.h"

#include <string>
#include <vector>

namespace assets {

// Effects, gaps and ambience are made at this rate; it divides the gap lengths into whole frames.
inline constexpr int kEffectRate = 44100;

struct SoundRecipe {
    std::string output; // path below the asset root, with extension
    AudioBuffer (*make)();
};

// Every synthesised sound except the music, in the order they are made.
[[nodiscard]] const std::vector<SoundRecipe>& soundRecipes();

// Near-silent radio carrier of exactly `seconds` (whole frames at kEffectRate): the click of the
// transmitter letting go, then hiss.
[[nodiscard]] AudioBuffer makeGap(double seconds);

} // namespace assets
