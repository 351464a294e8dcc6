// One clearance spoken by the game itself: `holdshort --transmit` through the real sequencer,
// its mix read back at the recogniser's rate and its timeline for the pace.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace speech {

constexpr int kRecogniserRate = 16000; // the en-us model's rate

struct GameRun {
    std::filesystem::path holdshort; // the game's executable
    std::filesystem::path content;
    std::filesystem::path assets;
    std::filesystem::path workDir; // where the mixes and timelines are written
};

struct Transmission {
    // The mix, mono at kRecogniserRate, up to the end of the last word: the gap clip that closes
    // the transmission is the frequency's hiss, no speech.
    std::vector<float> samples;
    double speakingSeconds = 0; // from the first clip's start to the gap clip's
};

// Throws std::runtime_error with the game's output when it fails or writes no mix.
[[nodiscard]] Transmission transmit(const GameRun& game, const std::string& radioWords, int voice,
                                    const std::string& name);

} // namespace speech
