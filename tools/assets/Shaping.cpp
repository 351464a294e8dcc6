/*
 * Measures and changes the level of float samples, in place except for trimSilence, which returns
 * a copy. Levels come in as decibels and fromDb turns them into amplitudes, with 0 dB as 1.0. The
 * two normalisers apply one gain to the whole span through scaleTo, while compress and softLimit
 * treat samples one by one; only compress carries state from one sample to the next.
 */
#include "Shaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

double toDb(double amplitude) {
    // The floor avoids the logarithm of zero: silence reads -240 dB.
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}
double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

double peakOf(std::span<const float> samples) {
    double peak = 0;
    for (float s : samples)
        peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

double rmsOf(std::span<const float> samples) {
    if (samples.empty())
        return 0;
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

std::vector<float> trimSilence(std::span<const float> samples, int sampleRate, const TrimSettings& settings) {
    // The threshold is relative to the recording's own peak; all-zero input has no loud sample and
    // gives an empty result.
    const double threshold = peakOf(samples) * fromDb(settings.thresholdDb);
    auto loud = [threshold](float s) { return threshold > 0 && std::fabs(s) > threshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return {};
    // base() points one past the last loud sample, which suits an exclusive end.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();

    const auto before = long(settings.keepBefore * sampleRate);
    const auto after = long(settings.keepAfter * sampleRate);
    const long begin = std::max(0L, long(first - samples.begin()) - before);
    const long end = std::min(long(samples.size()), long(last - samples.begin()) + after);
    return {samples.begin() + begin, samples.begin() + end};
}

void fadeEdges(std::span<float> samples, int channels, size_t fadeFrames) {
    const size_t frames = samples.size() / size_t(channels);
    // Capped at half the length so the two fades never overlap in a short clip.
    fadeFrames = std::min(fadeFrames, frames / 2);
    for (size_t i = 0; i < fadeFrames; ++i) {
        const float gain = float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fadeFrames)));
        for (int c = 0; c < channels; ++c) {
            samples[i * size_t(channels) + size_t(c)] *= gain;
            samples[(frames - 1 - i) * size_t(channels) + size_t(c)] *= gain;
        }
    }
}

void compress(std::span<float> samples, int sampleRate, const CompressorSettings& settings) {
    // Share of the old envelope kept per sample; a longer time gives a value nearer 1 and a slower
    // response.
    const double attack = std::exp(-1.0 / (settings.attack * sampleRate));
    const double release = std::exp(-1.0 / (settings.release * sampleRate));
    const double threshold = fromDb(settings.thresholdDb);
    const double slope = 1.0 - 1.0 / settings.ratio;
    double envelope = 0;
    for (auto& s : samples) {
        const double level = std::fabs(s);
        const double coefficient = level > envelope ? attack : release;
        envelope = coefficient * envelope + (1.0 - coefficient) * level;
        // With threshold 0.1, ratio 4 and both envelope and sample at 0.4, the gain is 0.25 to the
        // power 0.75, about 0.35: 12 dB over becomes 3 dB over.
        if (envelope > threshold)
            s *= float(std::pow(threshold / envelope, slope));
    }
}

namespace {

void scaleTo(std::span<float> samples, double current, double target) {
    // Silence has no level to scale from and stays as it is.
    if (current <= 0)
        return;
    const float gain = float(target / current);
    for (auto& s : samples)
        s *= gain;
}

} // namespace

void normaliseRms(std::span<float> samples, double targetDb) {
    scaleTo(samples, rmsOf(samples), fromDb(targetDb));
}

void normalisePeak(std::span<float> samples, double targetDb) {
    scaleTo(samples, peakOf(samples), fromDb(targetDb));
}

void softLimit(std::span<float> samples, double ceilingDb) {
    const double ceiling = fromDb(ceilingDb);
    // Samples up to half the ceiling pass unchanged. With a ceiling of 1, 0.75 becomes about 0.73.
    const double knee = ceiling * 0.5;
    const double room = ceiling - knee;
    for (auto& s : samples) {
        const double level = std::fabs(s);
        if (level <= knee)
            continue;
        // tanh keeps slope 1 at the knee and approaches the ceiling, never passing it
        const double bent = knee + room * std::tanh((level - knee) / room);
        s = float(std::copysign(bent, s));
    }
}

} // namespace assets
