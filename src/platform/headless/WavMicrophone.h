// A WAV file in the microphone's place (--readback-wav): each time it is opened it takes the file
// its source names then, and gives the whole of it, as 16 kHz mono, at the first read.
#pragma once

#include "engine/audio/Microphone.h"

#include <filesystem>
#include <functional>

namespace engine {

class WavMicrophone : public Microphone {
public:
    using FileSource = std::function<std::filesystem::path()>;
    explicit WavMicrophone(FileSource source) : source_(std::move(source)) {}

    bool available(std::string& problem) override;
    // False, naming the file, when it is missing or is no WAV.
    bool open(std::string& problem) override;
    void read(std::vector<float>& out) override;
    void close() override { pending_.clear(); }

private:
    FileSource source_;
    std::vector<float> pending_;
};

} // namespace engine
