// Sample-rate conversion of mono sound with a band-limited (Kaiser-windowed sinc) interpolator:
// nothing above the lower of the two rates' Nyquist frequencies folds back or images through.
// Used wherever clips meet a different rate: the headless mix, the asset tool, the speech check.
#pragma once

#include <span>
#include <vector>

namespace engine {

// `samples` at `fromRate` frames a second, converted to `toRate`. The result holds
// round(size × toRate / fromRate) samples; equal rates return a copy.
[[nodiscard]] std::vector<float> resample(std::span<const float> samples, int fromRate, int toRate);

// One period of a looping sound at `toRate`: round(size × toRate / fromRate) samples (at least one)
// that join without a seam when played over and over, as the looped input does.
[[nodiscard]] std::vector<float> resampleLoop(std::span<const float> samples, int fromRate, int toRate);

} // namespace engine
