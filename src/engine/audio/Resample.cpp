#include "engine/audio/Resample.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>

namespace engine {

namespace {

constexpr int kZeroCrossings = 32;     // each side of the interpolated point, at the lower rate
constexpr int kTableSteps = 512;       // table entries per zero crossing
constexpr double kKaiserBeta = 9.0;    // about 90 dB of stop-band attenuation
constexpr double kPassFraction = 0.97; // the cut-off, as a fraction of the lower Nyquist frequency

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The windowed sinc from 0 to kZeroCrossings zero crossings, one entry more for interpolation.
const std::array<float, kZeroCrossings * kTableSteps + 2>& kernel() {
    static const auto table = [] {
        std::array<float, kZeroCrossings * kTableSteps + 2> t{};
        const double norm = besselI0(kKaiserBeta);
        for (size_t i = 0; i < t.size(); ++i) {
            const double x = double(i) / kTableSteps; // in zero crossings
            const double r = x / kZeroCrossings;
            const double window = r < 1 ? besselI0(kKaiserBeta * std::sqrt(1 - r * r)) / norm : 0;
            const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            t[i] = float(sinc * window);
        }
        return t;
    }();
    return table;
}

double cutoffOf(int fromRate, int toRate) {
    return kPassFraction * std::min(1.0, double(toRate) / fromRate); // of the input Nyquist
}

// The kernel's weight for an input sample `distance` input samples from the interpolated point.
double weight(double distance, double cutoff) {
    const auto& table = kernel();
    const double x = std::fabs(distance) * cutoff * kTableSteps;
    const size_t i = size_t(x);
    return table[i] + (table[i + 1] - table[i]) * (x - double(i));
}

// Where the output samples fall in the input: output n at input position offset + n × num / den.
struct Steps {
    uint64_t num, den;
    size_t offset;
};

constexpr uint64_t kMaxPhases = 4096; // beyond this many fractional positions, weigh each sample anew

// `count` output samples interpolated from `in` at the positions of `steps`; input samples outside
// `in` count as silence. Where the positions take few fractional values, as between the usual
// rates, each value's weights are worked out once.
std::vector<float> interpolate(std::span<const float> in, size_t count, Steps steps, double cutoff) {
    const double reach = kZeroCrossings / cutoff; // input samples each side
    const long last = long(in.size()) - 1;
    std::vector<float> out(count);
    const auto sum = [&](long base, double frac, auto weightOf) {
        double total = 0;
        const long from = std::max(-base, long(std::ceil(frac - reach)));
        const long to = std::min(last - base, long(std::floor(frac + reach)));
        for (long j = from; j <= to; ++j)
            total += in[size_t(base + j)] * weightOf(j);
        return float(total * cutoff);
    };
    const auto at = [&](size_t n) {
        const uint64_t whole = uint64_t(n) * steps.num;
        return std::pair{long(steps.offset + whole / steps.den),
                         double(whole % steps.den) / double(steps.den)};
    };
    if (steps.den > kMaxPhases) {
        for (size_t n = 0; n < count; ++n) {
            // a copy for the lambda: the page's clang 14 cannot capture a structured binding
            const auto [base, frac] = at(n);
            const double offset = frac;
            out[n] = sum(base, offset, [&](long j) { return weight(offset - double(j), cutoff); });
        }
        return out;
    }
    // the weights of every fractional position, for the taps from ceil(frac - reach) on
    std::vector<std::vector<double>> phases(steps.den);
    std::vector<long> firstTap(steps.den);
    for (uint64_t p = 0; p < steps.den; ++p) {
        const double frac = double(p) / double(steps.den);
        firstTap[p] = long(std::ceil(frac - reach));
        for (long j = firstTap[p]; j <= long(std::floor(frac + reach)); ++j)
            phases[p].push_back(weight(frac - double(j), cutoff));
    }
    for (size_t n = 0; n < count; ++n) {
        const auto [base, frac] = at(n);
        const uint64_t p = (uint64_t(n) * steps.num) % steps.den;
        out[n] = sum(base, frac, [&](long j) { return phases[p][size_t(j - firstTap[p])]; });
    }
    return out;
}

} // namespace

std::vector<float> resample(std::span<const float> samples, int fromRate, int toRate) {
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0)
        return {samples.begin(), samples.end()};
    const auto common = uint64_t(std::gcd(fromRate, toRate));
    const size_t count = size_t(std::llround(double(samples.size()) * toRate / fromRate));
    return interpolate(samples, count, {uint64_t(fromRate) / common, uint64_t(toRate) / common, 0},
                       cutoffOf(fromRate, toRate));
}

std::vector<float> resampleLoop(std::span<const float> samples, int fromRate, int toRate) {
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0 || samples.empty())
        return {samples.begin(), samples.end()};
    const size_t size = samples.size();
    const size_t count = std::max<size_t>(1, size_t(std::llround(double(size) * toRate / fromRate)));
    const double cutoff = cutoffOf(fromRate, toRate);
    // the loop with as much of itself on either side as the kernel reaches
    const size_t pad = size_t(std::ceil(kZeroCrossings / cutoff)) + 1;
    std::vector<float> looped(size + 2 * pad);
    for (size_t i = 0; i < looped.size(); ++i)
        looped[i] = samples[(i + size - pad % size) % size];
    const auto common = uint64_t(std::gcd(size, count)); // a whole loop in `count` samples
    return interpolate(looped, count, {size / common, count / common, pad}, cutoff);
}

} // namespace engine
