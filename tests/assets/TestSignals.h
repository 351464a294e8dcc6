// Signals the asset tests feed into the sound code.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace assets::test {

inline std::vector<float> sine(double hz, double seconds, int rate, float amplitude = 0.5f) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return s;
}

} // namespace assets::test
