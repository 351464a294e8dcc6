// The engine's overheads beside their floors:
//  - a frame of 2,000 objects with an empty frame step, beside 2,000 empty virtual calls;
//  - cloning and destroying a 10-object template, beside allocating and freeing 10 plain structs;
//  - trigger detection of one moving box among 200 trigger boxes, per fixed step.
#include "app/GameComponents.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

class Idle : public Component {
public:
    void update() override {}
};

struct Plain {
    virtual ~Plain() = default;
    virtual void update() {}
};
struct OtherPlain : Plain {
    void update() override {}
};

// Hides the dynamic type from the optimiser, so the floor's calls stay virtual.
[[gnu::noinline]] Plain* makePlain(int i) {
    return i % 2 ? static_cast<Plain*>(new OtherPlain()) : new Plain();
}

struct World {
    World() {
        registerGameComponents(Registry::global());
        if (!Registry::global().find("Idle"))
            Registry::global().add<Idle>("Idle");
        log().setStderr(false);
        runtime = std::make_unique<Runtime>(platform, RuntimeOptions{});
    }
    HeadlessPlatform platform;
    std::unique_ptr<Runtime> runtime;
};

void FrameOf2000EmptyUpdates(benchmark::State& state) {
    World w;
    for (int i = 0; i < 2000; ++i)
        w.runtime->createObject("o").addComponent<Idle>();
    w.runtime->step(1.0f / 60);
    for (auto _ : state)
        w.runtime->step(1.0f / 60);
}
BENCHMARK(FrameOf2000EmptyUpdates);

void Floor2000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < 2000; ++i)
        objects.emplace_back(makePlain(i));
    for (auto _ : state) {
        benchmark::DoNotOptimize(objects.data());
        for (auto& o : objects)
            o->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Floor2000VirtualCalls);

void CloneAndDestroy10ObjectTemplate(benchmark::State& state) {
    World w;
    GameObject& root = w.runtime->createObject("template");
    for (int i = 0; i < 9; ++i)
        w.runtime->createObject("part", &root).addComponent<MeshRenderer>();
    root.setActive(false);
    GameObject& folder = w.runtime->createObject("folder");
    for (auto _ : state) {
        GameObject& copy = w.runtime->instantiate(root, &folder);
        w.runtime->destroy(copy);
        w.runtime->step(0); // the end of the frame frees it
    }
}
BENCHMARK(CloneAndDestroy10ObjectTemplate);

void EmptyFrame(benchmark::State& state) {
    World w;
    for (auto _ : state)
        w.runtime->step(0);
}
BENCHMARK(EmptyFrame);

struct Part {
    float position[3];
    float rotation[4];
    float scale[3];
    char name[16];
};

void FloorAllocate10PlainStructs(benchmark::State& state) {
    for (auto _ : state) {
        Part* parts[10];
        for (auto& p : parts) {
            p = new Part();
            benchmark::DoNotOptimize(p);
        }
        for (auto* p : parts)
            delete p;
    }
}
BENCHMARK(FloorAllocate10PlainStructs);

void TriggerDetection1Among200(benchmark::State& state) {
    World w;
    for (int i = 0; i < 200; ++i) {
        GameObject& zone = w.runtime->createObject("zone");
        zone.transform().setPosition({static_cast<float>(i % 20) * 50, 0, static_cast<float>(i / 20) * 50});
        zone.transform().setEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
        auto& box = zone.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {45, 6, 45};
    }
    GameObject& plane = w.runtime->createObject("plane");
    plane.addComponent<Rigidbody>().isKinematic = true;
    plane.addComponent<BoxCollider>().size = {2, 2, 2};
    Physics& physics = w.runtime->physics();
    physics.detectTriggers();
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 0.7f;
        plane.transform().setPosition({x, 3, x * 0.4f});
        physics.detectTriggers();
    }
}
BENCHMARK(TriggerDetection1Among200);

} // namespace

BENCHMARK_MAIN();
