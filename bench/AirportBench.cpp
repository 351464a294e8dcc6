// A frame of each airport scene (after the fly-in, the aircraft standing on its start), beside a
// frame of an empty scene: the cost of the airport's components, zones and HUD per frame.
#include "app/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

struct Airport {
    explicit Airport(const std::string& scene) {
        registerGameComponents(engine::Registry::global());
        engine::log().setStderr(false);
        runtime = std::make_unique<engine::Runtime>(
            platform, engine::RuntimeOptions{HOLDSHORT_BENCH_CONTENT, HOLDSHORT_BENCH_ASSETS});
        if (!scene.empty())
            loaded = !runtime->scenes().load(scene).has_value();
        runtime->advance(20); // past the fly-in
    }
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Runtime> runtime;
    bool loaded = false;
};

void AirportFrame(benchmark::State& state, const std::string& code) {
    if (!std::filesystem::exists(std::filesystem::path(HOLDSHORT_BENCH_CONTENT) / "scenes" /
                                 (code + ".json"))) {
        state.SkipWithError("no scene for this airport");
        return;
    }
    Airport airport(code);
    if (!airport.loaded) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state)
        airport.runtime->step(1.0f / 60);
}

void EmptySceneFrame(benchmark::State& state) {
    Airport empty("");
    for (auto _ : state)
        empty.runtime->step(1.0f / 60);
}

} // namespace

BENCHMARK(EmptySceneFrame);
BENCHMARK_CAPTURE(AirportFrame, CYBW, std::string("CYBW"));
BENCHMARK_CAPTURE(AirportFrame, CYXX, std::string("CYXX"));
BENCHMARK_CAPTURE(AirportFrame, CYPK, std::string("CYPK"));
BENCHMARK_CAPTURE(AirportFrame, CYYJ, std::string("CYYJ"));

BENCHMARK_MAIN();
