// The audio half of holdshort-assets: one job per voice clip, effect and music file.
// A clip's key holds everything it is made from (text, voice, radio chain, synthesiser and
// generator versions), so editing one word of words.json remakes only that word's clips.
#include "AssetJob.h"
#include "MenuMusic.h"
#include "RadioVoice.h"
#include "SoundEffects.h"
#include "Speaker.h"
#include "SpeechData.h"
#include "Wav.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace assets {

namespace {

// Bump when the code that makes a family of files changes what it writes.
constexpr int kVoiceVersion = 3;
constexpr int kSoundVersion = 1;

std::string describe(const RadioSettings& r) {
    std::ostringstream out;
    out.precision(9);
    out << "rate " << r.sampleRate << " band " << r.lowCutHz << "-" << r.highCutHz << " drive " << r.drive
        << " trim " << r.trim.thresholdDb << "/" << r.trim.keepBefore << "/" << r.trim.keepAfter << " comp "
        << r.compressor.thresholdDb << "/" << r.compressor.ratio << "/" << r.compressor.attack << "/"
        << r.compressor.release << " level " << r.targetRmsDb << "/" << r.ceilingDb << " noise " << r.noiseDb
        << " pad " << r.lead << "/" << r.tail << " fade " << r.fade;
    return out.str();
}

// FNV-1a: a stable seed for a clip's hiss, so a remade clip is identical.
uint32_t seedOf(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// Every clip and sound the game plays is written here, in the one format the game's loader is
// given: the place to change when the clips are to be encoded otherwise.
constexpr const char* kClipExtension = ".wav";

void writeClip(const std::filesystem::path& path, const AudioBuffer& audio) {
    writeWav(path, audio);
}

AssetJob voiceJob(const VoicePack& pack, const SpokenWord& word) {
    AssetJob job;
    job.output = pack.folder + "/" + word.clip + kClipExtension;
    job.key = "voice " + std::to_string(kVoiceVersion) + "\n" + Speaker::version() + "\n" +
              pack.voice.describe() + "\n" + describe(pack.radio) + "\ntext " + word.text + "\n";
    job.make = [voice = pack.voice, text = word.text, radio = pack.radio,
                seed = seedOf(job.output)](const auto& path) {
        try {
            writeClip(path, radioVoice(Speaker::instance().speak(text, voice), radio, seed));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("saying \"" + text + "\" with " + voice.describe() + ": " + e.what());
        }
    };
    return job;
}

AssetJob soundJob(std::string output, AudioBuffer (*make)()) {
    AssetJob job;
    job.key = "sound " + std::to_string(kSoundVersion) + "\n" + output + "\n";
    job.output = std::move(output);
    job.make = [make](const auto& path) { writeClip(path, make()); };
    return job;
}

} // namespace

std::set<std::string> topFolders(const std::vector<AssetJob>& jobs) {
    std::set<std::string> folders;
    for (const AssetJob& job : jobs)
        if (const size_t slash = job.output.find('/'); slash != std::string::npos)
            folders.insert(job.output.substr(0, slash));
    return folders;
}

std::vector<AssetJob> audioJobs(const ToolOptions& options, const std::set<std::string>& takenFolders) {
    // The longest jobs first, so they do not finish last on a single core.
    std::vector<AssetJob> jobs;
    jobs.push_back(soundJob("music/menu.wav", makeMenuMusic));
    for (const auto& recipe : soundRecipes())
        jobs.push_back(soundJob(recipe.output, recipe.make));

    std::set<std::string> taken = topFolders(jobs);
    taken.insert(takenFolders.begin(), takenFolders.end());
    const auto speechDir = options.contentDir / "speech";
    const SpeechData speech = loadSpeech(speechDir, taken);
    // Forked now, while the tool has no other thread; one per core, whatever the number of jobs.
    Speaker::instance().start(std::max(1u, std::thread::hardware_concurrency()));
    for (const auto& pack : speech.packs) {
        try {
            Speaker::instance().checkVoice(pack.voice);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error((speechDir / "voices.json").string() + ": " + pack.folder + ": " +
                                     e.what());
        }
    }

    for (const auto& pack : speech.packs)
        for (const auto& word : speech.words)
            if (!pack.omit.contains(word.field))
                jobs.push_back(voiceJob(pack, word));
    return jobs;
}

} // namespace assets
