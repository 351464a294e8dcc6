#include "Transmission.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resample.h"

#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace speech {

namespace {

// Runs the program with its arguments, its output into `log`; the exit code, -1 if it died.
int run(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Span {
    double first = -1; // the first word clip's start
    double gap = -1;   // the gap clip's start
};

// When the words start and the gap clip starts, from the JSON-lines timeline.
Span wordsSpan(const std::filesystem::path& timeline) {
    std::ifstream in(timeline);
    Span span;
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || event.value("event", "") != "oneshot")
            continue;
        const double time = event.value("time", 0.0);
        if (event.value("clip", "").starts_with("sounds/gap"))
            span.gap = time;
        else if (span.first < 0)
            span.first = time;
    }
    return span;
}

// The last word clip overlaps the gap clip by this much.
constexpr double kOverlapSeconds = 0.2;

} // namespace

Transmission transmit(const GameRun& game, const std::string& radioWords, int voice,
                      const std::string& name) {
    const auto wav = game.workDir / (name + ".wav");
    const auto timeline = game.workDir / (name + ".jsonl");
    const auto log = game.workDir / (name + ".log");
    const int code =
        run({game.holdshort.string(), "--headless", "--content", game.content.string(), "--assets",
             game.assets.string(), "--transmit", radioWords, "--voice", std::to_string(voice), "--audio-wav",
             wav.string(), "--audio-timeline", timeline.string()},
            log);
    std::string problem;
    const auto clip = code == 0 ? engine::decodeAudioFile(wav, name, problem) : nullptr;
    if (!clip)
        throw std::runtime_error("holdshort --transmit \"" + radioWords + "\" --voice " +
                                 std::to_string(voice) + " failed (exit " + std::to_string(code) +
                                 (problem.empty() ? "" : ", " + problem) + "):\n" + contentsOf(log));
    const Span span = wordsSpan(timeline);
    const double end = span.gap > 0 ? span.gap + kOverlapSeconds : clip->length();
    std::vector<float> mono(std::min(clip->frames(), size_t(end * clip->sampleRate())));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = clip->sample(i * size_t(clip->channels()));
    return {engine::resample(mono, clip->sampleRate(), kRecogniserRate),
            span.first >= 0 && span.gap > span.first ? span.gap - span.first : 0};
}

} // namespace speech
