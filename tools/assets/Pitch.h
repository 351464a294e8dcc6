// How a voice sounds, measured: its median pitch over the voiced parts of a recording.
#pragma once

#include <span>
#include <vector>

namespace assets {

// Fundamental frequencies (Hz) of the voiced 40-ms frames of mono `samples`, found by
// autocorrelation between 60 and 400 Hz; a band-limited voice keeps its period in its harmonics.
[[nodiscard]] std::vector<double> voicedPitches(std::span<const float> samples, int sampleRate);

// The median of `values`; 0 for none.
[[nodiscard]] double median(std::vector<double> values);

} // namespace assets
