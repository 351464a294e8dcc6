// The scene start of an airport: all six voice packs load their clips (6 x 263 loads, decoded
// into samples), beside the floor of reading the same files' bytes and nothing else.
#include "app/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "platform/headless/HeadlessPlatform.h"
#include "radio/VoicePacks.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = HOLDSHORT_ASSET_DIR;

std::set<fs::path> packFiles() {
    std::set<fs::path> files;
    for (const VoiceFolders& folders : kVoicePackFolders)
        for (const VoiceClipInfo& clip : kVoiceClips)
            files.insert(kAssets / (voiceClipPath(clip, folders) + ".wav"));
    return files;
}

bool haveAssets(benchmark::State& state) {
    if (fs::exists(kAssets / "au_kelvor"))
        return true;
    state.SkipWithError(("no generated assets in " + kAssets.string()).c_str());
    return false;
}

template <int... Number>
void addPacks(engine::GameObject& object, std::integer_sequence<int, Number...>) {
    (object.addComponent<VoicePack<Number + 1>>(), ...);
}

void LoadSixVoicePacks(benchmark::State& state) {
    if (!haveAssets(state))
        return;
    registerGameComponents(engine::Registry::global());
    engine::log().setStderr(false);
    engine::HeadlessPlatform platform;
    for (auto _ : state) {
        // a fresh runtime each time: nothing is cached, as at the start of a scene
        engine::Runtime runtime(platform, {{}, kAssets});
        engine::GameObject& voiceFiles = runtime.createObject("voiceFiles");
        addPacks(voiceFiles, std::make_integer_sequence<int, kVoicePackCount>{});
        runtime.step(1.0 / 60.0); // the packs' start-up steps
        benchmark::DoNotOptimize(voiceFiles.getComponent<Voice6>()->miami);
        state.counters["clips"] = static_cast<double>(runtime.resources().cachedCount());
    }
}
BENCHMARK(LoadSixVoicePacks)->Unit(benchmark::kMillisecond);

void FloorReadTheSameFiles(benchmark::State& state) {
    if (!haveAssets(state))
        return;
    const std::set<fs::path> files = packFiles();
    std::vector<char> bytes;
    for (auto _ : state) {
        size_t total = 0;
        for (const fs::path& file : files) {
            bytes.resize(fs::file_size(file));
            std::ifstream(file, std::ios::binary)
                .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
        state.counters["files"] = static_cast<double>(files.size());
    }
}
BENCHMARK(FloorReadTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
