// pocketsphinx with the en-us model, listening for a grammar of the radio vocabulary.
// One recogniser per thread: a decoder is not shared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace speech {

constexpr int kRecogniserRate = 16000; // the en-us model's rate

class Recogniser {
public:
    // `dictionary` and `grammar` are files in the recogniser's formats; throws std::runtime_error
    // when the model or either file does not load.
    Recogniser(const std::filesystem::path& model, const std::filesystem::path& dictionary,
               const std::filesystem::path& grammar);
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    // The tokens heard in one utterance of mono samples in [-1, 1] at kRecogniserRate.
    [[nodiscard]] std::vector<std::string> recognise(std::span<const float> samples);

private:
    ps_decoder_s* decoder_ = nullptr;
};

} // namespace speech
