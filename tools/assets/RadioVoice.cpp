/*
 * Runs speech through a fixed chain of effects and lays it over band-limited noise. Level steps
 * come late because filtering and compression change loudness, and the limiter follows the RMS
 * gain, which can raise peaks. The hiss is shaped apart and added last, so the compressor never
 * pumps it.
 */
#include "RadioVoice.h"

#include "Biquad.h"
#include "Synth.h"
#include "engine/audio/Resample.h"

#include <cmath>
#include <stdexcept>

namespace assets {

namespace {

void overdrive(std::span<float> samples, double drive) {
    if (drive <= 0)
        return;
    // tanh bends by level, so a common peak makes one drive value act alike on quiet and loud
    // recordings.
    normalisePeak(samples, -1);
    const double scale = 1.0 / std::tanh(drive);
    for (auto& s : samples)
        s = float(std::tanh(drive * s) * scale);
}

} // namespace

void bandLimit(std::span<float> samples, int sampleRate, double lowCutHz, double highCutHz) {
    // Butterworth pairs: q of the two sections of a fourth-order filter
    for (double q : {0.5412, 1.3066}) {
        Biquad::highPass(sampleRate, lowCutHz, q).process(samples);
        Biquad::lowPass(sampleRate, highCutHz, q).process(samples);
    }
}

AudioBuffer radioVoice(const AudioBuffer& speech, const RadioSettings& settings, uint32_t noiseSeed) {
    if (speech.channels != 1)
        throw std::runtime_error("radio voice needs mono speech");
    std::vector<float> dry = speech.samples;
    overdrive(dry, settings.drive);
    // Filtering before the trim keeps rumble outside the band from counting as speech.
    bandLimit(dry, speech.sampleRate, settings.lowCutHz, settings.highCutHz);
    std::vector<float> words = trimSilence(dry, speech.sampleRate, settings.trim);
    if (words.empty())
        throw std::runtime_error("the speech is silent");
    compress(words, speech.sampleRate, settings.compressor);
    words = engine::resample(words, speech.sampleRate, settings.sampleRate);
    normaliseRms(words, settings.targetRmsDb);
    softLimit(words, settings.ceilingDb);

    const auto rate = settings.sampleRate;
    // The default 0.02 s at 8000 Hz is 160 samples.
    const size_t lead = size_t(settings.lead * rate);
    AudioBuffer clip;
    clip.sampleRate = rate;
    clip.samples.assign(lead + words.size() + size_t(settings.tail * rate), 0.0f);
    std::copy(words.begin(), words.end(), clip.samples.begin() + long(lead));

    std::vector<float> hiss(clip.samples.size());
    Rng rng(noiseSeed);
    for (auto& h : hiss)
        h = rng.uniform();
    // Filtering removes noise power, so the level is set afterwards.
    bandLimit(hiss, rate, settings.lowCutHz, settings.highCutHz);
    normaliseRms(hiss, settings.noiseDb);
    for (size_t i = 0; i < hiss.size(); ++i)
        clip.samples[i] += hiss[i];

    // The fade comes after the mix so that the hiss, too, starts and ends without a click.
    fadeEdges(clip.samples, 1, size_t(settings.fade * rate));
    return clip;
}

} // namespace assets
