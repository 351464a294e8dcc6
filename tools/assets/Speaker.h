// The one speech synthesiser of the process. espeak-ng keeps global state and is not
// thread-safe, so every call is serialised here; callers post-process the samples in parallel.
#pragma once

#include "AudioBuffer.h"
#include "VoiceSettings.h"

#include <mutex>
#include <string>

namespace assets {

class Speaker {
public:
    static Speaker& instance();

    // The synthesiser's version, for the keys of the clips it makes.
    [[nodiscard]] static std::string version();

    // Throws std::runtime_error when espeak-ng does not know the voice.
    void checkVoice(const std::string& name);

    // Mono 16-bit-range samples at the synthesiser's rate, trailing silence included.
    [[nodiscard]] AudioBuffer speak(const std::string& text, const VoiceSettings& voice);

private:
    Speaker() = default;
    void initialise();                       // under the lock
    void select(const VoiceSettings& voice); // under the lock

    std::mutex mutex_;
    int sampleRate_ = 0;
    VoiceSettings current_;
    bool selected_ = false;
};

} // namespace assets
