// --transmit: speaks radio words through the real sequencer of the scene "Radio" (the sound
// player with its three sources and the six voice packs), runs until the frequency is free and
// has settled, and writes what was played as a mix and, if asked, as a timeline.
#include "app/Commands.h"
#include "app/GameStart.h"
#include "app/RecordedAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "radio/Sounds.h"
#include "radio/Vocabulary.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettlingSeconds = 1;       // the frequency's pause after a transmission
constexpr double kLongestTransmission = 120; // a transmission still on the air after this is stuck

std::vector<std::string> splitOnBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

void printClips(const engine::RecordingAudioDevice& recorder, double offset) {
    for (const engine::TimelineEntry& e : recorder.starts()) {
        char line[160];
        std::snprintf(line, sizeof line, "  %7.3f s  %-28s %5.3f s  gain %.2f", e.time - offset,
                      e.clipName.c_str(), e.clip ? e.clip->length() : 0.0f, e.gain);
        std::cout << line << "\n";
    }
}

// The sequencer drops a word outside the vocabulary without a sound; the listener is told.
void reportDroppedWords(const std::vector<std::string>& words) {
    std::string dropped;
    for (const std::string& word : words)
        if (!vocabularyClip(word))
            dropped += (dropped.empty() ? "\"" : ", \"") + word + "\"";
    if (!dropped.empty())
        engine::log().info("holdshort: not radio words, dropped without a sound: " + dropped);
}

} // namespace

int runTransmit(const Options& options) {
    const std::vector<std::string> words = splitOnBlanks(*options.transmit);
    Sounds::RadioWords rep;
    if (words.size() > rep.size()) {
        std::cerr << "holdshort: --transmit takes up to " << rep.size() << " radio words, got "
                  << words.size() << "\n";
        return 2;
    }
    std::copy(words.begin(), words.end(), rep.begin());

    LogFileSink logFile;
    if (!startGame(options, logFile))
        return 2;
    engine::LogCapture run; // error lines make the exit code 1
    int code = 0;
    {
        engine::HeadlessPlatform platform;
        engine::Runtime runtime(platform, {options.contentDir, options.assetDir});
        Sounds* sounds = nullptr;
        if (!runtime.scenes().load("Radio")) {
            runtime.step(kFrame); // the scene starts: the packs load their clips
            engine::GameObject* scripts = runtime.scene().find("scripts");
            sounds = scripts ? scripts->getComponent<Sounds>() : nullptr;
            if (!sounds)
                engine::log().error("The scene \"Radio\" has no Sounds on an object \"scripts\"");
        }
        if (!sounds) {
            code = 2;
        } else {
            reportDroppedWords(words);
            const double begin = runtime.clock().time();
            sounds->transmissionQueue(options.voice, rep, "");
            while (sounds->frequencyActive && runtime.clock().time() - begin < kLongestTransmission)
                runtime.step(kFrame);
            const double free = runtime.clock().time();
            runtime.advance(kSettlingSeconds, kFrame);
            const double end = runtime.clock().time();

            printClips(platform.recorder(), begin);
            std::cout << "holdshort: " << words.size() << " words, " << platform.recorder().starts().size()
                      << " clips in voice " << options.voice << "; the frequency was free after "
                      << free - begin << " s\n";
            if (sounds->frequencyActive) {
                engine::log().error("The frequency was still busy after " +
                                    std::to_string(kLongestTransmission) + " s");
            }
            if (!writeRecordedAudio(options, platform.recorder(), end))
                code = 2;
            if (code == 0 && run.errorCount() > 0)
                code = 1;
        }
    }
    return finishGame(code, options, logFile);
}
