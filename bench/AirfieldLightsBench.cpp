// The airfield lighting controller beside its floor:
//  - the pass with a still camera and unchanged settings, beside a bare loop over the same 1,575
//    positions computing the same squared distances against the same limits (the ratio is the figure);
//  - a camera sweep over the whole airfield at the free camera's fast speed and four times that, a
//    whole frame each (the pass, the clones made and destroyed, the end-of-frame destruction),
//    with the median, 99th percentile and worst frame of the sweep;
//  - a frame of the whole "Airfield" scene (controller, props, distance switches), camera still.
#include "app/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenery/AirfieldLights.h"
#include "scenery/AirfieldLightsTables.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

using namespace engine;
using scenery::AirfieldLights;
namespace tables = scenery::tables;

namespace {

constexpr float kFrame = 1.0f / 60;
const Vec3 kStill{-330, 40, -520}; // where 06-24 crosses 14L-32R and taxiways A and D

// A runtime with the camera and the controller (its prefab from the content tree) and nothing else.
struct Lights {
    explicit Lights(Vec3 cameraAt) {
        registerGameComponents(Registry::global());
        log().setStderr(false);
        runtime = std::make_unique<Runtime>(platform, RuntimeOptions{HOLDSHORT_CONTENT_DIR, {}});
        camera = &runtime->createObject("MainCamera");
        camera->addComponent<Camera>();
        camera->transform().setPosition(cameraAt);
        controller = runtime->scenes().spawnPrefab("airfield-lights");
        lights = controller->getComponent<AirfieldLights>();
        using G = AirfieldLights::GlideAngleMode;
        using U = AirfieldLights::UnderfloorFireMode;
        lights->glideAngleFireRunway06 = lights->glideAngleFireRunway24 = G::OK;
        lights->glideAngleFireRunway14l = lights->glideAngleFireRunway32r = G::TO_LOW;
        lights->underfloorFireRunway06 = lights->underfloorFireRunway24 = U::ON;
        lights->underfloorFireRunway14l = lights->underfloorFireRunway32r = U::ON;
        lights->runwayEndfireRunway06 = AirfieldLights::RunwayEndfireMode::START;
        lights->taxiwayAtrColor = AirfieldLights::ATR_COLOR::GREEN;
        runtime->step(kFrame);
    }
    size_t clones() const { return controller->children().size(); }

    HeadlessPlatform platform;
    std::unique_ptr<Runtime> runtime;
    GameObject* camera = nullptr;
    GameObject* controller = nullptr;
    AirfieldLights* lights = nullptr;
};

void LightingPassStillCamera(benchmark::State& state) {
    Lights w(kStill);
    const size_t before = w.clones();
    for (auto _ : state)
        w.lights->update();
    if (w.clones() != before)
        state.SkipWithError("the still pass made clones");
    state.counters["children"] = static_cast<double>(before);
}
BENCHMARK(LightingPassStillCamera);

// The same positions in the same layout as the controller keeps them.
struct Positions {
    explicit Positions(const AirfieldLights& lights) {
        for (int j = 0; j < AirfieldLights::MAX_UNTERFLUR_FEUER; ++j) {
            inPavementX.push_back(lights.unterflurfeuer(j).x);
            inPavementZ.push_back(lights.unterflurfeuer(j).z);
        }
        for (int j = 0; j < AirfieldLights::MAX_ATR_MAST_KAEFIG; ++j) {
            cageX.push_back(lights.kaefigMast(j).x);
            cageZ.push_back(lights.kaefigMast(j).z);
        }
    }
    std::vector<float> inPavementX, inPavementZ, cageX, cageZ;
};

[[gnu::noinline]] int inRangeCount(const Positions& p, float cx, float cz) {
    auto within = [&](float x, float z, float limit) {
        const float dx = x - cx, dz = z - cz;
        const float d2 = dx * dx + dz * dz;
        return d2 >= 0 && d2 < limit ? 1 : 0;
    };
    int n = 0;
    for (int j = 0; j < 24; ++j)
        n += within(tables::anflug_gleitwinkelfeuer_position[2 * j],
                    tables::anflug_gleitwinkelfeuer_position[2 * j + 1], 62500);
    for (int i = 0; i < 114; ++i)
        n += within(tables::startbahn_endfeuer_position[2 * i],
                    tables::startbahn_endfeuer_position[2 * i + 1], 40000);
    for (size_t j = 0; j < p.inPavementX.size(); ++j)
        n += within(p.inPavementX[j], p.inPavementZ[j], 160000);
    for (size_t j = 0; j < p.cageX.size(); ++j)
        n += within(p.cageX[j], p.cageZ[j], 250000);
    for (int j = 0; j < 51; ++j)
        n += within(tables::startbahn_atr_mast_position[2 * j],
                    tables::startbahn_atr_mast_position[2 * j + 1], 90000);
    for (int k = 0; k < 874; ++k)
        n += within(tables::taxiway_atr_mast_position_rotation_typ[4 * k],
                    tables::taxiway_atr_mast_position_rotation_typ[4 * k + 1], 75000);
    return n;
}

void FloorDistanceLoop1575(benchmark::State& state) {
    Lights w(kStill);
    const Positions positions(*w.lights);
    float cx = kStill.x, cz = kStill.z;
    int inRange = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cx);
        benchmark::DoNotOptimize(cz);
        inRange = inRangeCount(positions, cx, cz);
        benchmark::DoNotOptimize(inRange);
    }
    state.counters["in_range"] = inRange;
}
BENCHMARK(FloorDistanceLoop1575);

// A closed loop over the thresholds, 32R - 14L - 14R - 06 - 32L - 24 - 32R, which passes every runway.
std::vector<Vec3> sweepPath(float height) {
    std::vector<Vec3> path;
    for (int r : {AirfieldLights::ROLLFELD_32R, AirfieldLights::ROLLFELD_14L, AirfieldLights::ROLLFELD_14R,
                  AirfieldLights::ROLLFELD_06, AirfieldLights::ROLLFELD_32L, AirfieldLights::ROLLFELD_24,
                  AirfieldLights::ROLLFELD_32R}) {
        Vec3 centre{0, height, 0};
        for (int i = 19 * r; i < 19 * r + 19; ++i) {
            centre.x += tables::startbahn_endfeuer_position[2 * i] / 19;
            centre.z += tables::startbahn_endfeuer_position[2 * i + 1] / 19;
        }
        path.push_back(centre);
    }
    return path;
}

// One iteration flies the whole loop at state.range(0) units per second, a frame at a time.
void CameraSweepWholeAirfield(benchmark::State& state) {
    const float speed = static_cast<float>(state.range(0));
    const std::vector<Vec3> path = sweepPath(20);
    Lights w(path.front());
    w.lights->underfloorFireRunway14l = AirfieldLights::UnderfloorFireMode::MOTION_LIGHT;
    std::vector<double> frameMicros;
    size_t frames = 0;
    for (auto _ : state) {
        for (size_t leg = 0; leg + 1 < path.size(); ++leg) {
            const float length = glm::distance(path[leg], path[leg + 1]);
            for (float along = 0; along < length; along += speed * kFrame) {
                w.camera->transform().setPosition(glm::mix(path[leg], path[leg + 1], along / length));
                const auto start = std::chrono::steady_clock::now();
                w.runtime->step(kFrame);
                frameMicros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
                ++frames;
            }
        }
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
    state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
    state.counters["worst_us"] = frameMicros.back();
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(CameraSweepWholeAirfield)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// A frame of the real scene, camera still at its start.
void AirfieldSceneFrame(benchmark::State& state) {
    registerGameComponents(Registry::global());
    log().setStderr(false);
    HeadlessPlatform platform;
    Runtime runtime(platform, RuntimeOptions{HOLDSHORT_CONTENT_DIR, {}});
    if (runtime.scenes().load("Airfield")) {
        state.SkipWithError("the Airfield scene did not load");
        return;
    }
    runtime.advance(1.0f);
    for (auto _ : state)
        runtime.step(kFrame);
}
BENCHMARK(AirfieldSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
