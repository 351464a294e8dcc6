// Turns a dry synthesised word into a clip that sounds like it came over a tower frequency:
// trimmed, cut to the telephone band, compressed, normalised, with a faint carrier hiss.
#pragma once

#include "AudioBuffer.h"
#include "Shaping.h"

#include <cstdint>

namespace assets {

struct RadioSettings {
    int sampleRate = 8000; // of the clips: enough for the radio's band, and small
    double lowCutHz = 300; // the band of an aviation radio
    double highCutHz = 3400;
    double drive = 2; // tanh overdrive of the peak-normalised speech, the grit of a small
                      // transmitter; 0 leaves it clean
    TrimSettings trim;
    CompressorSettings compressor;
    double targetRmsDb = -18; // every clip's speech is brought to this level
    double ceilingDb = -1;    // peaks are bent below this
    double noiseDb = -54;     // RMS of the hiss under the speech
    double lead = 0.02;       // seconds of hiss before the speech
    // Seconds of hiss after the speech. The radio starts each clip 0.2 s before the previous one
    // ends, so this tail is what keeps successive words from talking over each other.
    double tail = 0.25;
    double fade = 0.005; // seconds of fade at both ends
};

// `speech` is mono, at the synthesiser's rate; the clip comes out at `settings.sampleRate`.
// Throws std::runtime_error when it holds no sound above the trim threshold.
// The hiss is seeded by `noiseSeed`, so the same inputs always give the same clip.
[[nodiscard]] AudioBuffer radioVoice(const AudioBuffer& speech, const RadioSettings& settings,
                                     uint32_t noiseSeed);

// Limits mono samples to the band between the cut-offs with two sections on each side
// (24 dB an octave).
void bandLimit(std::span<float> samples, int sampleRate, double lowCutHz, double highCutHz);

} // namespace assets
