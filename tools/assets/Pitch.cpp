/*
 * Estimates the pitch of a voice by comparing short frames with delayed copies of themselves.
 * voicedPitches first measures the energy of all frames, because the quiet limit depends on the
 * loudest, then looks for the repeating period in those that pass. median reduces such a list to
 * one value that a few misjudged frames hardly move.
 */
#include "Pitch.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

constexpr double kFrameSeconds = 0.04;
constexpr double kHopSeconds = 0.01;
constexpr double kLowestHz = 60;
constexpr double kHighestHz = 400;
constexpr double kVoicedCorrelation = 0.6; // normalised autocorrelation of a voiced frame
constexpr double kQuietDb = -35;           // frames this far below the loudest are not looked at

// Dividing by the energy of both stretches cancels loudness, leaving a value from -1 to 1; a
// silent stretch gives 0.
double correlation(std::span<const float> frame, size_t lag) {
    double cross = 0, first = 0, second = 0;
    for (size_t i = 0; i + lag < frame.size(); ++i) {
        cross += double(frame[i]) * frame[i + lag];
        first += double(frame[i]) * frame[i];
        second += double(frame[i + lag]) * frame[i + lag];
    }
    return first > 0 && second > 0 ? cross / std::sqrt(first * second) : 0;
}

} // namespace

std::vector<double> voicedPitches(std::span<const float> samples, int sampleRate) {
    const auto frame = size_t(kFrameSeconds * sampleRate), hop = size_t(kHopSeconds * sampleRate);
    // Lags are periods in samples, so the highest pitch gives the shortest: 20 to 133 at 8000 Hz.
    const auto shortest = size_t(sampleRate / kHighestHz), longest = size_t(sampleRate / kLowestHz);
    std::vector<double> energy;
    for (size_t at = 0; at + frame <= samples.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + frame; ++i)
            sum += double(samples[i]) * samples[i];
        energy.push_back(sum / double(frame));
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    std::vector<double> pitches;
    for (size_t k = 0; k < energy.size(); ++k) {
        // Energy is a power, hence the division by 10: -35 dB is about 0.0003 of the loudest.
        if (loudest <= 0 || energy[k] < loudest * std::pow(10.0, kQuietDb / 10))
            continue;
        const auto window = samples.subspan(k * hop, frame);
        // One extra lag at either end gives the peak test below its neighbours.
        std::vector<double> r(longest + 2, 0.0);
        for (size_t lag = shortest - 1; lag <= longest + 1; ++lag)
            r[lag] = correlation(window, lag);
        const double best = *std::max_element(r.begin() + long(shortest), r.begin() + long(longest) + 1);
        if (best < kVoicedCorrelation)
            continue;
        // the shortest period that correlates nearly as well: a multiple of it is no other pitch
        for (size_t lag = shortest; lag <= longest; ++lag) {
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                const double bend = r[lag - 1] - 2 * r[lag] + r[lag + 1];
                // A parabola through three points places the peak between lags: 0.8, 0.9, 0.85
                // give an offset of 0.17.
                const double offset = bend < 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / bend : 0;
                pitches.push_back(sampleRate / (double(lag) + offset));
                break;
            }
        }
    }
    return pitches;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    // Reorders its own copy. An even count yields the upper middle value: 120 for 100, 110, 120,
    // 130.
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace assets
