// Level and edge shaping of mono clips: silence trimming, fades, compression, normalisation.
// Levels are in dB relative to full scale (0 dB = 1.0).
#pragma once

#include <span>
#include <vector>

namespace assets {

[[nodiscard]] double toDb(double amplitude);
[[nodiscard]] double fromDb(double db);

[[nodiscard]] double peakOf(std::span<const float> samples);
[[nodiscard]] double rmsOf(std::span<const float> samples);

struct TrimSettings {
    double thresholdDb = -40; // below the clip's peak; quieter samples count as silence
    double keepBefore = 0.01; // seconds of lead-in kept before the first loud sample
    double keepAfter = 0.03;  // seconds kept after the last loud sample (decay of the last sound)
};

// The span from the first to the last sample above the threshold, widened by the kept margins.
// Empty when nothing rises above the threshold (silence).
[[nodiscard]] std::vector<float> trimSilence(std::span<const float> samples, int sampleRate,
                                             const TrimSettings& settings);

// Raised-cosine fade-in and fade-out over `fadeFrames` frames of interleaved audio, so cut edges
// do not click.
void fadeEdges(std::span<float> samples, int channels, size_t fadeFrames);

struct CompressorSettings {
    double thresholdDb = -24;
    double ratio = 3;
    double attack = 0.003;  // seconds
    double release = 0.080; // seconds
};

// Feed-forward compressor on a peak envelope: evens out loud and quiet syllables.
void compress(std::span<float> samples, int sampleRate, const CompressorSettings& settings);

// Scales the samples so that their RMS level is `targetDb`; silence stays silence.
void normaliseRms(std::span<float> samples, double targetDb);

// Scales the samples so that their peak is `targetDb`; silence stays silence.
void normalisePeak(std::span<float> samples, double targetDb);

// Soft limiter: leaves samples below the knee alone and bends louder ones smoothly towards
// `ceilingDb`, so normalised clips never clip hard.
void softLimit(std::span<float> samples, double ceilingDb);

} // namespace assets
