// Feeds arbitrary bytes to the scene loader as a scene file: it must either build the scene or
// throw SceneError, never crash, hang or leak. Run: build/fuzz/fuzz/holdshort_fuzz_scene -max_total_time=60
#include "app/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        registerGameComponents(engine::Registry::global());
        engine::log().setStderr(false);
        return true;
    }();
    (void)ready;
    static engine::Resources resources(std::filesystem::temp_directory_path() / "holdshort-fuzz-no-assets");
    const std::filesystem::path prefabs =
        std::filesystem::temp_directory_path() / "holdshort-fuzz-no-prefabs";
    try {
        auto document = engine::parseSceneText("Fuzz", std::string(reinterpret_cast<const char*>(data), size),
                                               "fuzz.json", prefabs, "");
        auto roots = engine::instantiateScene(document, engine::Registry::global(), resources);
    } catch (const engine::SceneError&) {
    }
    return 0;
}
