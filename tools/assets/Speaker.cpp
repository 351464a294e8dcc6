// Protocol over a stream socket pair, one per worker:
//   request:  u32 length + voice settings (JSON), u32 length + text
//   response: i32 status (0 spoken, 1 unknown voice, 2 synthesis failed), u32 rate, u32 count,
//             count × i16
// A worker exits when its socket closes, so workers never outlive the tool.
//
//   tool ── socket ── worker (never speaks)
//                       └─ held voice (voice chosen and warmed up)
//                            └─ one process per word: speaks, answers on the socket, exits
#include "Speaker.h"

#include "FliteVoice.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <espeak-ng/speak_lib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace assets {

namespace {

enum Status : int32_t { kSpoken = 0, kUnknownVoice = 1, kSynthesisFailed = 2 };

bool sendAll(int socket, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= size_t(sent);
    }
    return true;
}

bool receiveAll(int socket, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, bytes, size, 0);
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool sendU32(int socket, uint32_t value) {
    return sendAll(socket, &value, sizeof value);
}

bool sendString(int socket, const std::string& s) {
    return sendU32(socket, uint32_t(s.size())) && sendAll(socket, s.data(), s.size());
}

bool receiveU32(int socket, uint32_t& value) {
    return receiveAll(socket, &value, sizeof value);
}

bool receiveString(int socket, std::string& s) {
    uint32_t size = 0;
    if (!receiveU32(socket, size) || size > (1u << 20))
        return false;
    s.resize(size);
    return receiveAll(socket, s.data(), size);
}

// Where the samples of the ongoing synthesis go; a worker speaks one word at a time.
std::vector<int16_t>* collecting = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav != nullptr && count > 0 && collecting != nullptr)
        collecting->insert(collecting->end(), wav, wav + count);
    return 0;
}

struct Request {
    VoiceSettings voice;
    std::string text;
};

std::string encode(const VoiceSettings& v) {
    return nlohmann::json{{"synth", v.synth},     {"name", v.name},   {"rate", v.rate},
                          {"pitch", v.pitch},     {"range", v.range}, {"stretch", v.stretch},
                          {"pitchHz", v.pitchHz}, {"speed", v.speed}, {"before", v.before},
                          {"after", v.after}}
        .dump();
}

bool decode(const std::string& text, VoiceSettings& v) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
        return false;
    v.synth = j.value("synth", "");
    v.name = j.value("name", "");
    v.rate = j.value("rate", 0);
    v.pitch = j.value("pitch", 0);
    v.range = j.value("range", 0);
    v.stretch = j.value("stretch", 1.0);
    v.pitchHz = j.value("pitchHz", 0.0);
    v.speed = j.value("speed", 1.0);
    v.before = j.value("before", "");
    v.after = j.value("after", "");
    return true;
}

bool receiveRequest(int socket, Request& request) {
    std::string voice;
    return receiveString(socket, voice) && decode(voice, request.voice) &&
           receiveString(socket, request.text);
}

bool speakInto(const std::string& text, std::vector<int16_t>& samples) {
    collecting = &samples;
    const bool spoken = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                     nullptr, nullptr) == EE_OK;
    collecting = nullptr;
    return spoken;
}

Status select(const VoiceSettings& voice) {
    if (voice.synth == "flite")
        return flite::knows(voice.name) ? kSpoken : kUnknownVoice;
    if (voice.synth != "espeak-ng" || espeak_SetVoiceByName(voice.name.c_str()) != EE_OK)
        return kUnknownVoice;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    // The first words after a voice is chosen fill espeak-ng's tables; doing it here keeps that
    // cost out of every forked word.
    std::vector<int16_t> ignored;
    return speakInto("radio check", ignored) ? kSpoken : kSynthesisFailed;
}

// Some espeak-ng variants breathe with rand(): every word starts from the same seed, so a clip
// never depends on what its process did before.
constexpr unsigned kNoiseSeed = 1;

// A process of one word: speaks it, answers the tool and exits.
[[noreturn]] void answer(int socket, Status status, const VoiceSettings& voice, const std::string& text,
                         int espeakRate) {
    std::srand(kNoiseSeed);
    std::vector<int16_t> samples;
    int rate = espeakRate;
    if (status == kSpoken) {
        const bool spoken =
            voice.synth == "flite" ? flite::speak(voice, text, samples, rate) : speakInto(text, samples);
        if (!spoken)
            status = kSynthesisFailed;
    }
    const int32_t code = status;
    const bool sent = sendAll(socket, &code, sizeof code) && sendU32(socket, uint32_t(rate)) &&
                      sendU32(socket, uint32_t(samples.size())) &&
                      sendAll(socket, samples.data(), samples.size() * sizeof(int16_t));
    _exit(sent ? 0 : 1);
}

// Holds one voice, chosen and warmed up, and forks a process for every word it gets from the
// worker over `control`; replies one byte, 1 when the word was answered.
[[noreturn]] void holdVoice(int socket, int control, const VoiceSettings& voice, int espeakRate) {
    const Status status = select(voice);
    std::string text;
    while (receiveString(control, text)) {
        const pid_t word = ::fork();
        if (word == 0)
            answer(socket, status, voice, text, espeakRate);
        int exit = 0;
        const uint8_t answered =
            word > 0 && ::waitpid(word, &exit, 0) == word && WIFEXITED(exit) && WEXITSTATUS(exit) == 0;
        if (!sendAll(control, &answered, 1))
            break;
    }
    _exit(0);
}

// The voice a worker holds: a child process, and the socket to hand it words.
class HeldVoice {
public:
    HeldVoice() = default;
    HeldVoice(const HeldVoice&) = delete;
    HeldVoice& operator=(const HeldVoice&) = delete;
    ~HeldVoice() { release(); }

    [[nodiscard]] bool holds(const VoiceSettings& voice) const { return pid_ > 0 && voice == voice_; }

    bool hold(int socket, const VoiceSettings& voice, int espeakRate) {
        release();
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pair[0]);
            holdVoice(socket, pair[1], voice, espeakRate);
        }
        ::close(pair[1]);
        control_ = pair[0];
        voice_ = voice;
        return pid_ > 0;
    }

    bool say(const std::string& text) {
        uint8_t answered = 0;
        return sendString(control_, text) && receiveAll(control_, &answered, 1) && answered == 1;
    }

    void release() {
        if (control_ >= 0)
            ::close(control_); // the voice's process sees the end of its words and exits
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
        control_ = -1;
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int control_ = -1;
    VoiceSettings voice_;
};

// The worker process. espeak-ng carries state from one word into the next (a clip comes out a
// little different after other words), so the worker itself never speaks: it keeps the voice
// of the last word in a child, and that child forks a fresh process for every word. Every word
// thus starts from the same synthesiser state, and the same word always gives the same samples.
[[noreturn]] void serve(int socket, int espeakRate) {
    HeldVoice voice;
    Request request;
    while (receiveRequest(socket, request)) {
        if (!voice.holds(request.voice) && !voice.hold(socket, request.voice, espeakRate))
            break;
        if (!voice.say(request.text))
            break; // closing everything shows the tool that this worker failed
    }
    voice.release();
    _exit(0);
}

} // namespace

Speaker& Speaker::instance() {
    static Speaker speaker;
    return speaker;
}

Speaker::~Speaker() {
    for (const auto& w : workers_) {
        if (w.socket >= 0)
            ::close(w.socket);
        ::waitpid(w.pid, nullptr, 0);
    }
}

std::string Speaker::version() {
    return std::string("espeak-ng ") + espeak_Info(nullptr) + ", flite " + flite::version();
}

void Speaker::initialise() {
    if (sampleRate_ > 0)
        return;
    sampleRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0);
    if (sampleRate_ <= 0)
        throw std::runtime_error("espeak-ng cannot start (is espeak-ng-data installed?)");
    espeak_SetSynthCallback(collect);
    flite::registerVoices();
}

void Speaker::checkVoice(const VoiceSettings& voice) {
    (void)speak("radio", voice);
}

void Speaker::start(unsigned workers) {
    if (!workers_.empty())
        throw std::logic_error("the speech workers are already running");
    initialise(); // once, before any word, so every worker inherits a ready, unused synthesiser
    for (unsigned i = 0; i < workers; ++i) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            throw std::runtime_error("cannot make a socket for a speech worker");
        const pid_t pid = ::fork();
        if (pid < 0)
            throw std::runtime_error("cannot start a speech worker");
        if (pid == 0) {
            // keep only this worker's end, so each worker sees the tool's end close
            for (const auto& w : workers_)
                ::close(w.socket);
            ::close(pair[0]);
            serve(pair[1], sampleRate_);
        }
        ::close(pair[1]);
        workers_.push_back({pair[0], pid});
        idle_.push_back(i);
    }
    alive_ = workers_.size();
}

size_t Speaker::acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty() || alive_ == 0; });
    if (idle_.empty())
        throw std::runtime_error("no speech worker is running");
    const size_t worker = idle_.back();
    idle_.pop_back();
    return worker;
}

void Speaker::release(size_t worker, bool healthy) {
    {
        std::lock_guard lock(mutex_);
        if (healthy)
            idle_.push_back(worker);
        else
            --alive_;
    }
    freed_.notify_one();
}

AudioBuffer Speaker::speak(const std::string& text, const VoiceSettings& voice) {
    const size_t worker = acquire();
    const int socket = workers_[worker].socket;
    int32_t status = -1;
    uint32_t rate = 0, count = 0;
    std::vector<int16_t> samples;
    bool answered = sendString(socket, encode(voice)) && sendString(socket, text) &&
                    receiveAll(socket, &status, sizeof status) && receiveU32(socket, rate) &&
                    receiveU32(socket, count);
    constexpr uint32_t kLongestWord = 60 * 48000; // samples; more means the stream is garbled
    answered = answered && count <= kLongestWord && rate > 0 && rate <= 48000;
    if (answered) {
        samples.resize(count);
        answered = receiveAll(socket, samples.data(), count * sizeof(int16_t));
    }
    release(worker, answered);
    if (!answered)
        throw std::runtime_error("a speech worker stopped answering");
    if (status == kUnknownVoice)
        throw std::runtime_error(voice.synth + " has no voice '" + voice.name + "'");
    if (status != kSpoken)
        throw std::runtime_error(voice.synth + " failed to speak");

    AudioBuffer speech;
    speech.sampleRate = int(std::lround(rate * voice.speed)); // played at another speed
    speech.samples.reserve(samples.size());
    for (int16_t s : samples)
        speech.samples.push_back(float(s) / 32768.0f);
    return speech;
}

} // namespace assets
