// holdshort-speech-check: how well a listener understands the radio voices. Every clearance of
// the challenge scripts is spoken by each voice through the game's own sequencer
// (`holdshort --transmit`), recognised by pocketsphinx against a grammar of the radio
// vocabulary, and scored: word error rate per voice, and the words most often lost.
#include "Clearances.h"
#include "Pitch.h"
#include "Scoring.h"
#include "SpeechData.h"
#include "Transmission.h"
#include "app/WholeNumberOption.h"
#include "engine/audio/Resample.h"
#include "engine/core/NumberText.h"
#include "platform/speech/PocketsphinxRecogniser.h"
#include "radio/Lexicon.h"
#include "radio/VoicePacks.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace speech;

namespace {

constexpr size_t kPitchSamples = 8; // transmissions per voice whose pitch is measured
constexpr int kPitchRate = 8000;    // enough for the band of a radio
constexpr size_t kLostShown = 12;   // words listed as most often lost

struct Task {
    int voice;
    size_t clearance;
};

struct VoiceResult {
    Score score;
    std::vector<double> pitches;
    double speakingSeconds = 0;
    size_t phones = 0;
};

// Clip name → text spoken, for every clip that a radio word reaches.
std::map<std::string, std::string> vocabularyTexts(const assets::SpeechData& speech,
                                                   const fs::path& content) {
    std::map<std::string, std::string> clipTexts;
    for (const assets::SpokenWord& w : speech.words)
        clipTexts[w.clip] = w.text;
    std::map<std::string, std::string> texts;
    for (const VoiceClipInfo& clip : kVoiceClips) {
        if (clip.word.empty())
            continue;
        const std::string name = clipOfWord(std::string(clip.word));
        const auto found = clipTexts.find(name);
        if (found == clipTexts.end())
            throw std::runtime_error((content / "speech" / "words.json").string() +
                                     ": no text for the clip " + name);
        texts[name] = found->second;
    }
    return texts;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<Clearance> pick(std::vector<Clearance> all, size_t wanted) {
    if (wanted == 0 || wanted >= all.size())
        return all;
    std::vector<Clearance> some;
    for (size_t i = 0; i < wanted; ++i) // spread over the four airports
        some.push_back(all[i * all.size() / wanted]);
    return some;
}

std::string percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", value);
    return text;
}

std::string lostList(const Score& score, size_t count) {
    std::vector<std::pair<size_t, std::string>> order;
    for (const auto& [token, instead] : score.lost) {
        size_t times = 0;
        for (const auto& entry : instead)
            times += entry.second;
        order.emplace_back(times, token);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::string out;
    for (size_t i = 0; i < std::min(count, order.size()); ++i) {
        const auto& [times, token] = order[i];
        const auto& instead = score.lost.at(token);
        const auto most = std::max_element(instead.begin(), instead.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        out += "  " + token + " " + std::to_string(times) + "/" + std::to_string(score.said.at(token)) +
               " (mostly " + (most->first.empty() ? "not heard" : "heard as " + most->first) + ")\n";
    }
    return out;
}

// The synthesiser's voice that each voice pack speaks with ("flite rms"), by pack number.
std::map<int, std::string> speakersOf(const assets::SpeechData& speech) {
    std::map<int, std::string> speakers;
    for (const assets::VoicePack& pack : speech.packs)
        for (int v = 1; v <= kVoicePackCount; ++v)
            if (pack.folder == kVoicePackFolders[size_t(v - 1)].folder)
                speakers[v] = pack.voice.synth + " " + pack.voice.name;
    return speakers;
}

double wordsPerSecond(const VoiceResult& r) {
    return r.speakingSeconds > 0 ? double(r.score.words) / r.speakingSeconds : 0.0;
}

// Voices of one speaker are told apart by their pitch and pace.
void printSpeakerPairs(const std::vector<int>& voices, const std::map<int, VoiceResult>& results,
                       const std::map<int, std::string>& speakers) {
    std::printf("\nvoices of one speaker: pitch apart, pace\n");
    for (size_t i = 0; i < voices.size(); ++i)
        for (size_t j = i + 1; j < voices.size(); ++j) {
            const int a = voices[i], b = voices[j];
            if (!speakers.contains(a) || !speakers.contains(b) || speakers.at(a) != speakers.at(b))
                continue;
            const double pitchA = assets::median(results.at(a).pitches);
            const double pitchB = assets::median(results.at(b).pitches);
            const double semitones = pitchA > 0 && pitchB > 0 ? std::abs(12 * std::log2(pitchB / pitchA)) : 0;
            std::printf("  %d and %d (%s): %.1f semitones, %.2f and %.2f words/s\n", a, b,
                        speakers.at(a).c_str(), semitones, wordsPerSecond(results.at(a)),
                        wordsPerSecond(results.at(b)));
        }
}

void printReport(const std::vector<int>& voices, const std::map<int, VoiceResult>& results,
                 const std::map<int, std::string>& speakers, double maxWer) {
    std::printf("voice  folder        WER      sub  del  ins  words  pitch Hz  phones/s  words/s\n");
    Score all;
    for (int v : voices) {
        const VoiceResult& r = results.at(v);
        const Score& s = r.score;
        std::printf("%-5d  %-12s %7s  %4zu %4zu %4zu  %5zu  %8.0f  %8.1f  %7.2f%s\n", v,
                    std::string(kVoicePackFolders[size_t(v - 1)].folder).c_str(), percent(s.wer()).c_str(),
                    s.errors.substitutions, s.errors.deletions, s.errors.insertions, s.words,
                    assets::median(r.pitches),
                    r.speakingSeconds > 0 ? double(r.phones) / r.speakingSeconds : 0.0, wordsPerSecond(r),
                    maxWer >= 0 && s.wer() > maxWer ? "  above the limit" : "");
        all.add({}, s.errors);
        all.words += s.words;
        for (const auto& [token, times] : s.said)
            all.said[token] += times;
        for (const auto& [token, instead] : s.lost)
            for (const auto& [heard, times] : instead)
                all.lost[token][heard] += times;
    }
    std::printf("all voices   %7s\n", percent(all.wer()).c_str());
    printSpeakerPairs(voices, results, speakers);
    std::printf("\nwords most often lost (lost/said, all voices):\n%s", lostList(all, kLostShown).c_str());
    for (int v : voices)
        std::printf("voice %d:\n%s", v, lostList(results.at(v).score, 5).c_str());
}

struct Options {
    GameRun game;
    std::vector<int> voices{1, 2, 3, 4, 5, 6};
    size_t clearanceCount = 0;
    double maxWer = -1;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    fs::path keep;
    fs::path model = HOLDSHORT_SPEECH_MODEL;
    std::vector<fs::path> dictionaries{fs::path(HOLDSHORT_SPEECH_MODEL).parent_path() / "cmudict-en-us.dict",
                                       HOLDSHORT_SPEECH_EXTRA_DICT};
};

void addOptions(CLI::App& app, Options& o) {
    app.add_option("--holdshort", o.game.holdshort, "The game's executable")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--content", o.game.content, "The content folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets", o.game.assets, "The generated assets")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--voices", o.voices, "Voice packs to check (default: all six)")
        ->check(wholeNumberOption(1, 6));
    app.add_option("--clearances", o.clearanceCount,
                   "Check only this many clearances, spread over the airports")
        ->check(wholeNumberOption(1, 100000));
    app.add_option(
           "--max-wer", o.maxWer,
           "Fail (exit 1) when a voice's word error rate is above this, in percent (default: no limit)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                const auto percent = engine::decimalNumber(text);
                return percent && *percent >= 0 && *percent <= 100 ? "" : "not a percentage from 0 to 100";
            },
            ""));
    app.add_option("-j,--jobs", o.jobs, "Parallel transmissions (default: all cores)")
        ->check(wholeNumberOption(1, 256));
    app.add_option("--keep", o.keep, "Keep the mixes, timelines and the recogniser's grammar in this folder");
    app.add_option("--model", o.model, "The recogniser's acoustic model")->check(CLI::ExistingDirectory);
}

// The recognisers, made here rather than on the worker threads: the recogniser's start-up is not
// thread-safe.
std::vector<std::unique_ptr<PocketsphinxRecogniser>> makeRecognisers(const Options& o, size_t tasks,
                                                                     const Lexicon& lexicon) {
    std::vector<std::unique_ptr<PocketsphinxRecogniser>> recognisers;
    for (unsigned j = 0; j < std::min<size_t>(o.jobs, tasks); ++j) {
        recognisers.push_back(std::make_unique<PocketsphinxRecogniser>(
            o.model.string(), (o.game.workDir / "radio.dict").string()));
        if (std::string problem; !recognisers.back()->setGrammar(lexicon.grammar(), problem))
            throw std::runtime_error(problem);
    }
    return recognisers;
}

// What came of one transmission.
struct Heard {
    Alignment alignment;
    std::vector<std::string> said;
    std::vector<double> pitches;
    double speakingSeconds = 0;
    size_t phones = 0;
};

Heard transmitAndHear(const Options& o, const Lexicon& lexicon, const Task& task, const Clearance& c,
                      PocketsphinxRecogniser& recogniser) {
    const std::string name = "voice" + std::to_string(task.voice) + "-" + std::to_string(task.clearance);
    const Transmission t = transmit(o.game, c.radioWords, task.voice, name);
    const std::vector<std::string> heard = recogniser.recognise(t.samples).words;
    Heard h;
    h.said = lexicon.spoken(c.tokens);
    h.alignment =
        align(h.said, lexicon.spoken(heard), [&](const std::string& w) { return lexicon.soundOf(w); });
    if (!o.keep.empty())
        writeFile(o.game.workDir / (name + ".txt"),
                  "said:  " + join(h.said) + "\nheard: " + join(heard) + "\n");
    if (task.clearance < kPitchSamples)
        h.pitches =
            assets::voicedPitches(engine::resample(t.samples, kRecogniserRate, kPitchRate), kPitchRate);
    for (const std::string& token : c.tokens)
        h.phones += lexicon.phones(token);
    h.speakingSeconds = t.speakingSeconds;
    return h;
}

struct Transmissions {
    std::vector<Heard> heard; // by task
    std::string failure;      // the first failure, if any
};

// Every task, spread over the recognisers. Each recogniser takes every n-th transmission, in
// order: a recogniser keeps a little of one utterance into the next, so a fixed share makes a run
// repeat exactly.
Transmissions transmitAll(const Options& o, const Lexicon& lexicon, const std::vector<Task>& tasks,
                          const std::vector<Clearance>& clearances,
                          std::vector<std::unique_ptr<PocketsphinxRecogniser>>& recognisers) {
    std::vector<Heard> heardOf(tasks.size());
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::string failure;
    auto work = [&](PocketsphinxRecogniser& recogniser, size_t first) {
        for (size_t i = first; i < tasks.size() && !failed; i += recognisers.size()) {
            try {
                heardOf[i] =
                    transmitAndHear(o, lexicon, tasks[i], clearances[tasks[i].clearance], recogniser);
            } catch (const std::exception& e) {
                std::lock_guard lock(mutex);
                failure = e.what();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (size_t r = 0; r < recognisers.size(); ++r)
        pool.emplace_back(work, std::ref(*recognisers[r]), r);
    for (auto& t : pool)
        t.join();
    return {std::move(heardOf), failure};
}

std::map<int, VoiceResult> tally(const std::vector<Task>& tasks, const std::vector<Heard>& heardOf) {
    std::map<int, VoiceResult> results;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const Heard& h = heardOf[i];
        VoiceResult& r = results[tasks[i].voice];
        r.score.add(h.said, h.alignment);
        r.pitches.insert(r.pitches.end(), h.pitches.begin(), h.pitches.end());
        r.speakingSeconds += h.speakingSeconds;
        r.phones += h.phones;
    }
    return results;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Speaks every clearance in every radio voice through the game and scores what a speech "
                 "recogniser understands."};
    Options o;
    addOptions(app, o);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2; // help is no failure; anything else is bad usage
    }

    try {
        const std::vector<Clearance> clearances = pick(challengeClearances(), o.clearanceCount);
        o.game.workDir = o.keep.empty()
                             ? fs::temp_directory_path() / ("holdshort-speech-" + std::to_string(getpid()))
                             : o.keep;
        fs::create_directories(o.game.workDir);
        const assets::SpeechData speech = assets::loadSpeech(o.game.content / "speech");
        const Lexicon lexicon = buildLexicon(vocabularyTexts(speech, o.game.content), o.dictionaries);
        writeFile(o.game.workDir / "radio.dict", lexicon.dictionary());
        writeFile(o.game.workDir / "radio.gram", lexicon.grammar());

        std::vector<Task> tasks;
        for (int v : o.voices)
            for (size_t c = 0; c < clearances.size(); ++c)
                tasks.push_back({v, c});
        auto recognisers = makeRecognisers(o, tasks.size(), lexicon);
        size_t words = 0;
        for (const Clearance& c : clearances)
            words += lexicon.spoken(c.tokens).size();
        std::printf(
            "speech check: %zu clearances, %zu words, %zu voices; pocketsphinx en-us, a grammar of %zu "
            "radio words\n",
            clearances.size(), words, o.voices.size(), lexicon.tokens.size());
        std::fflush(stdout);

        const Transmissions done = transmitAll(o, lexicon, tasks, clearances, recognisers);
        std::map<int, VoiceResult> results = tally(tasks, done.heard);
        if (o.keep.empty())
            fs::remove_all(o.game.workDir);
        if (!done.failure.empty())
            throw std::runtime_error(done.failure);

        printReport(o.voices, results, speakersOf(speech), o.maxWer);
        for (int v : o.voices)
            if (o.maxWer >= 0 && results[v].score.wer() > o.maxWer) {
                std::printf("speech check failed: voice %d above %s\n", v, percent(o.maxWer).c_str());
                return 1;
            }
    } catch (const std::exception& e) {
        std::cerr << "holdshort-speech-check: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
