#include "ClipFolder.h"

#include "radio/VoicePacks.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSampleRate = 1000; // lengths in whole milliseconds stay exact

void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>(value >> (8 * i)));
}

} // namespace

ClipFolder::ClipFolder() {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("holdshort-clips-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_);
}

ClipFolder::~ClipFolder() {
    fs::remove_all(root_);
}

void ClipFolder::write(const std::string& path, float seconds) {
    const fs::path file = root_ / (path + ".wav");
    fs::create_directories(file.parent_path());
    const auto frames = static_cast<uint32_t>(std::lround(seconds * kSampleRate));
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, kSampleRate, 4);
    put(out, kSampleRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        put(out, 0, 2);
}

void ClipFolder::writePack(int number, float seconds) {
    for (const VoiceClipInfo& clip : kVoiceClips)
        write(voiceClipPath(clip, kVoicePackFolders[static_cast<size_t>(number - 1)]), seconds);
}

void ClipFolder::writeSounds() {
    write("sounds/gap_1000", 1.0f);
    for (const char* effect : {"success", "failure", "whoops", "incursion", "notification", "achievement",
                               "explosion", "touchdown", "reverser", "startup"})
        write(std::string("sounds/") + effect, 0.3f);
}

std::string radioScene(const RadioSceneOptions& options) {
    std::string sources;
    for (int i = 0; i < options.audioSources; ++i)
        sources += R"({"type": "AudioSource"}, )";
    nlohmann::json sounds = nlohmann::json::parse(
        R"({"type": "Sounds", "gap_1000": "sounds/gap_1000", "sound_success": "sounds/success",
        "sound_failure": "sounds/failure", "sound_whoops": "sounds/whoops", "sound_incursion": "sounds/incursion",
        "sound_notification": "sounds/notification", "sound_achievement": "sounds/achievement",
        "explosion": "sounds/explosion", "touchdown": "sounds/touchdown", "reverser": "sounds/reverser",
        "startup": "sounds/startup"})");
    // the extra fields take the place of the ones above: a key is given once in a scene file
    sounds.update(nlohmann::json::parse("{" + options.soundsFields + "}"));
    std::string children;
    if (options.voiceFiles)
        children = R"(, "children": [{"name": "voiceFiles", "components": [)" + options.packs + "]}]";
    return R"({"objects": [{"name": "scripts", "components": [)" + sources + sounds.dump() + "]" + children +
           "}]}";
}

Sounds::RadioWords radioWords(std::initializer_list<std::string> words) {
    Sounds::RadioWords rep;
    std::copy(words.begin(), words.end(), rep.begin());
    return rep;
}
