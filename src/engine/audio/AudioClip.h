// Decoded sound: interleaved 16-bit samples with their rate and channel count. Kept as 16-bit, as
// the files and the sound device have them: the six voice packs' clips take half the memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> pcm)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), pcm_(std::move(pcm)) {}

    // The resource path it was loaded from ("au_kelvor/alpha").
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& pcm() const { return pcm_; }
    // Sample `index` (interleaved) in [-1, 1).
    float sample(size_t index) const { return pcm_[index] / 32768.0f; }
    size_t frames() const { return channels_ > 0 ? pcm_.size() / static_cast<size_t>(channels_) : 0; }
    // Length in seconds.
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0.0f;
    }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> pcm_;
};

// WAV (PCM 8/16/24/32-bit or 32-bit float) from memory; null and `problem` set if it is not one.
std::shared_ptr<const AudioClip> decodeWav(std::span<const uint8_t> bytes, const std::string& name,
                                           std::string& problem);
// A .wav or .ogg file.
std::shared_ptr<const AudioClip> decodeAudioFile(const std::filesystem::path& file, const std::string& name,
                                                 std::string& problem);

} // namespace engine
