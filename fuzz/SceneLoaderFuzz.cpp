// Feeds arbitrary bytes to the scene loader as a scene file, with the game's own prefabs to
// include, and runs what loads for half a second of game time: the loader must either build the
// scene or throw SceneError, and the scene must then run; nothing may crash, hang or leak.
#include "app/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {
const std::filesystem::path kContent = HOLDSHORT_CONTENT_DIR;
constexpr int kFrames = 30;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        registerGameComponents(engine::Registry::global());
        engine::log().setStderr(false);
        return true;
    }();
    (void)ready;
    engine::HeadlessPlatform platform;
    engine::Runtime runtime(platform,
                            {kContent, std::filesystem::temp_directory_path() / "holdshort-fuzz-no-assets"});
    try {
        auto document = engine::parseSceneText("Fuzz", std::string(reinterpret_cast<const char*>(data), size),
                                               "fuzz.json", kContent / "prefabs", "content");
        runtime.replaceScene(
            "Fuzz", engine::instantiateScene(document, engine::Registry::global(), runtime.resources()));
    } catch (const engine::SceneError&) {
        return 0;
    }
    for (int i = 0; i < kFrames; ++i)
        runtime.step(1.0 / 60.0);
    return 0;
}
