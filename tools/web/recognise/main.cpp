// holdshort-recognise: the page's speech recogniser (pocketsphinx built with emscripten) run by
// node on WAV files, to check and time it outside the browser. For each file: what it heard, the
// recogniser's confidence and how long recognition took.
//
//   node holdshort-recognise.js --model DIR --dictionary FILE [--grammar FILE] WAV...
//
// Without --grammar it listens for readbacks (the game's readback grammar).
#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/Resample.h"
#include "platform/speech/PocketsphinxRecogniser.h"
#include "readback/ReadbackGrammar.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The file's first channel at the microphone's rate.
std::vector<float> samplesOf(const engine::AudioClip& clip) {
    std::vector<float> mono(clip.frames());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = clip.sample(i * size_t(clip.channels()));
    return engine::resample(mono, clip.sampleRate(), engine::Microphone::kSampleRate);
}

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return bool(in);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"The page's speech recogniser on WAV files"};
    std::string model, dictionary, grammarFile;
    std::vector<std::string> files;
    app.add_option("--model", model, "the acoustic model's folder")->required();
    app.add_option("--dictionary", dictionary, "the pronunciation dictionary")->required();
    app.add_option("--grammar", grammarFile, "a JSGF grammar (default: the readback grammar)");
    app.add_option("files", files, "WAV files")->required();
    CLI11_PARSE(app, argc, argv);

    std::string grammar = readbackGrammar(), problem;
    if (!grammarFile.empty() && !readText(grammarFile, grammar)) {
        std::cerr << "holdshort-recognise: cannot read " << grammarFile << "\n";
        return 2;
    }
    try {
        PocketsphinxRecogniser recogniser(model, dictionary);
        if (!recogniser.setGrammar(grammar, problem)) {
            std::cerr << "holdshort-recognise: "
                      << (grammarFile.empty() ? "the readback grammar" : grammarFile) << ": " << problem
                      << "\n";
            return 2;
        }
        for (const std::string& file : files) {
            const auto clip = engine::decodeAudioFile(file, file, problem);
            if (!clip) {
                std::cerr << "holdshort-recognise: " << file << ": " << problem << "\n";
                return 2;
            }
            const std::vector<float> samples = samplesOf(*clip);
            const auto start = std::chrono::steady_clock::now();
            const engine::Recognition heard = recogniser.recognise(samples);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            std::string words;
            for (const std::string& word : heard.words)
                words += (words.empty() ? "" : " ") + word;
            std::printf("%s: \"%s\" confidence %.2f, %.0f ms for %.1f s\n", file.c_str(), words.c_str(),
                        heard.confidence, took.count(), clip->length());
        }
    } catch (const std::exception& e) {
        std::cerr << "holdshort-recognise: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
