// Speech synthesis for the voice packs (espeak-ng and flite), on all cores. Neither synthesiser
// is thread-safe, so each worker is a process of its own, forked while the tool is still
// single-threaded; job threads send it a word and wait for the samples.
#pragma once

#include "AudioBuffer.h"
#include "VoiceSettings.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace assets {

class Speaker {
public:
    static Speaker& instance();

    // The synthesisers' versions, for the keys of the clips they make.
    [[nodiscard]] static std::string version();

    // Forks `workers` synthesiser processes. Must be called before any other thread exists.
    void start(unsigned workers);

    // Throws std::runtime_error when the synthesiser does not know the voice or cannot speak with it.
    void checkVoice(const VoiceSettings& voice);

    // Mono samples at the synthesiser's rate, trailing silence included. Safe from any thread;
    // waits for a free worker. Throws std::runtime_error when the word cannot be spoken.
    [[nodiscard]] AudioBuffer speak(const std::string& text, const VoiceSettings& voice);

    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

private:
    struct Worker {
        int socket = -1;
        pid_t pid = -1;
    };

    Speaker() = default;
    ~Speaker();
    void initialise();
    size_t acquire();
    void release(size_t worker, bool healthy);

    int sampleRate_ = 0;
    std::vector<Worker> workers_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<size_t> idle_; // workers waiting for a word
    size_t alive_ = 0;         // workers that have not failed
};

} // namespace assets
