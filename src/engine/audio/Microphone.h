// The player's microphone as the platform gives it: 16 kHz mono samples, captured only while it is
// open (push-to-talk held). The window captures through SDL2, the page through getUserMedia, and a
// headless run or --readback-wav plays a WAV file in its place.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Microphone {
public:
    static constexpr int kSampleRate = 16000;

    virtual ~Microphone() = default;
    // Whether a microphone can be opened at all; when not, `problem` says why in the player's words.
    virtual bool available(std::string& problem) = 0;
    // Starts capturing; false, with the reason in `problem`, when it cannot.
    virtual bool open(std::string& problem) = 0;
    // Appends every sample captured since the last call (-1..1) to `out`.
    virtual void read(std::vector<float>& out) = 0;
    // Stops capturing; samples not yet read are dropped.
    virtual void close() = 0;
};

} // namespace engine
