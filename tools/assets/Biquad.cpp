#include "Biquad.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {

struct Angle {
    double cos;
    double alpha;
};

Angle angleOf(double sampleRate, double frequency, double q) {
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

} // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double sampleRate, double cutoff, double q) {
    const auto [c, alpha] = angleOf(sampleRate, cutoff, q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::highPass(double sampleRate, double cutoff, double q) {
    const auto [c, alpha] = angleOf(sampleRate, cutoff, q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::bandPass(double sampleRate, double centre, double q) {
    const auto [c, alpha] = angleOf(sampleRate, centre, q);
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
}

void Biquad::process(std::span<float> samples) {
    for (auto& s : samples)
        s = process(s);
}

} // namespace assets
