// Recognition of a 6 s readback after push-to-talk is released, beside its floor: one pass over
// the same samples. The readback is spoken by espeak-ng into a temporary WAV when the benchmark
// starts (or taken from $HOLDSHORT_READBACK_WAV).
#include "engine/audio/AudioClip.h"
#include "engine/audio/Resample.h"
#include "platform/speech/PocketsphinxRecogniser.h"
#include "readback/ClearanceElements.h"
#include "readback/ReadbackGrammar.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::vector<float> readback() {
    static std::vector<float> samples = [] {
        std::filesystem::path wav =
            std::getenv("HOLDSHORT_READBACK_WAV") ? std::getenv("HOLDSHORT_READBACK_WAV") : "";
        if (wav.empty()) {
            wav = std::filesystem::temp_directory_path() / "holdshort-readback-bench.wav";
            const std::string say =
                "espeak-ng -v en-us+m3 -s 140 -w " + wav.string() +
                " 'runway two six left, taxi via foxtrot, delta, cross runway one eight, hold "
                "short runway two six right, cessna one two three alpha bravo'";
            if (std::system(say.c_str()) != 0)
                throw std::runtime_error("espeak-ng does not speak the readback");
        }
        std::string problem;
        const auto clip = engine::decodeAudioFile(wav, "readback", problem);
        if (!clip)
            throw std::runtime_error(wav.string() + ": " + problem);
        std::vector<float> mono(clip->frames());
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = clip->sample(i * size_t(clip->channels()));
        std::vector<float> out = engine::resample(mono, clip->sampleRate(), 16000);
        out.resize(6 * 16000, 0.0f); // six seconds, as held
        return out;
    }();
    return samples;
}

void Recognise6sReadback(benchmark::State& state) {
    PocketsphinxRecogniser recogniser(HOLDSHORT_SPEECH_MODEL_DIR "/en-us/en-us", HOLDSHORT_READBACK_DICT);
    // the grammar of the clearance read back, as the game sets it
    const ClearanceElements clearance =
        readElements({"runway", "two", "six", "left", "taxi", "via", "foxtrot", "delta", "cross", "runway",
                      "one", "eight", "hold", "short", "runway", "two", "six", "right"});
    std::string problem;
    if (!recogniser.setGrammar(readbackGrammar(clearance), problem))
        throw std::runtime_error(problem);
    const std::vector<float> samples = readback();
    for (auto _ : state)
        benchmark::DoNotOptimize(recogniser.recognise(samples));
}
BENCHMARK(Recognise6sReadback)->Unit(benchmark::kMillisecond);

void FloorOnePassOverTheSamples(benchmark::State& state) {
    const std::vector<float> samples = readback();
    for (auto _ : state) {
        double sum = 0;
        for (float s : samples)
            sum += double(s) * s;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(FloorOnePassOverTheSamples)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
