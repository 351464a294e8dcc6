#include "engine/audio/Resample.h"

#include <array>
#include <cmath>
#include <numbers>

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

} // namespace

std::vector<float> resample(std::span<const float> samples, int fromRate, int toRate) {
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0)
        return {samples.begin(), samples.end()};
    const double step = double(fromRate) / toRate; // input samples per output sample
    const double cutoff = kPassFraction * std::min(1.0, double(toRate) / fromRate); // of the input Nyquist
    const double reach = kZeroCrossings / cutoff;                                   // input samples each side
    const auto& table = kernel();
    const size_t count = size_t(std::llround(double(samples.size()) / step));
    const long last = long(samples.size()) - 1;
    std::vector<float> out(count);
    for (size_t n = 0; n < count; ++n) {
        const double t = double(n) * step;
        const long from = std::max(0L, long(std::ceil(t - reach)));
        const long to = std::min(last, long(std::floor(t + reach)));
        double sum = 0;
        for (long k = from; k <= to; ++k) {
            const double at = std::fabs(t - double(k)) * cutoff * kTableSteps;
            const size_t i = size_t(at);
            const double frac = at - double(i);
            const double h = table[i] + (table[i + 1] - table[i]) * frac;
            sum += samples[size_t(k)] * h;
        }
        out[n] = float(sum * cutoff);
    }
    return out;
}

} // namespace engine
