// Sound in memory while the asset tool makes it: float samples in [-1, 1], frames interleaved.
#pragma once

#include <cstddef>
#include <vector>

namespace assets {

struct AudioBuffer {
    int sampleRate = 22050; // frames a second
    int channels = 1;       // 1 mono, 2 stereo (left, right interleaved)
    std::vector<float> samples;

    [[nodiscard]] size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    [[nodiscard]] double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

} // namespace assets
