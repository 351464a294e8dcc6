// WAV files of the asset tool: 16-bit PCM, any rate and channel count.
// The game has its own reader; this one serves the tool and its tests.
#pragma once

#include "AudioBuffer.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace assets {

// Samples are clamped to [-1, 1] and rounded to 16 bits.
[[nodiscard]] std::vector<uint8_t> encodeWav(const AudioBuffer& audio);

// Throws std::runtime_error naming `name` and the byte offset of what is wrong.
[[nodiscard]] AudioBuffer decodeWav(std::span<const uint8_t> bytes, const std::string& name);

void writeWav(const std::filesystem::path& path, const AudioBuffer& audio);
[[nodiscard]] AudioBuffer readWav(const std::filesystem::path& path);

} // namespace assets
