#include "support/TestRuntime.h"

#include "app/GameComponents.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path repositoryContentDir() {
    return HOLDSHORT_TEST_CONTENT_DIR;
}
fs::path buildAssetDir() {
    return HOLDSHORT_TEST_ASSET_DIR;
}
fs::path testScenesDir() {
    return HOLDSHORT_TEST_SCENES_DIR;
}

namespace {
fs::path freshDir() {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() /
                   ("holdshort-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    return dir;
}
} // namespace

TestRuntime::TestRuntime(fs::path contentDir_, fs::path assetDir) {
    registerGameComponents(engine::Registry::global());
    engine::log().setStderr(false);
    if (contentDir_.empty()) {
        ownDir_ = freshDir();
        contentDir_ = ownDir_;
        writeCatalogue();
    }
    contentDir = contentDir_;
    runtime = std::make_unique<engine::Runtime>(
        platform, engine::RuntimeOptions{contentDir, assetDir.empty() ? buildAssetDir() : assetDir});
}

TestRuntime::~TestRuntime() {
    runtime.reset();
    engine::log().setStderr(true);
    if (!ownDir_.empty())
        fs::remove_all(ownDir_);
}

void TestRuntime::writeCatalogue() {
    // the first scene is one of the catalogue's, or the catalogue says it is not
    const std::string first = scenes_.empty() || scenes_.contains("Test") ? "Test" : scenes_.begin()->first;
    nlohmann::json catalogue{{"first", first}, {"scenes", nlohmann::json::object()}};
    for (auto& [name, file] : scenes_)
        catalogue["scenes"][name] = file;
    std::ofstream(ownDir_ / "scenes" / "catalogue.json") << catalogue.dump(2);
}

void TestRuntime::writeScene(const std::string& name, const std::string& json) {
    const std::string file = name + ".json";
    std::ofstream(ownDir_ / "scenes" / file) << json;
    if (!scenes_.count(name)) {
        scenes_[name] = file;
        writeCatalogue();
        runtime->scenes().refreshCatalogue();
    }
}

bool TestRuntime::loadJson(const std::string& json, const std::string& name) {
    if (ownDir_.empty()) {
        ADD_FAILURE() << "loadJson needs the test runtime's own content folder";
        return false;
    }
    writeScene(name, json);
    return load(name);
}

void TestRuntime::writePrefab(const std::string& name, const std::string& json) {
    std::ofstream(ownDir_ / "prefabs" / (name + ".json")) << json;
}

bool TestRuntime::load(const std::string& name) {
    if (auto error = runtime->scenes().load(name)) {
        ADD_FAILURE() << *error;
        return false;
    }
    step();
    return true;
}

std::vector<engine::TimelineEntry> TestRuntime::startsOn(const std::string& source) {
    std::vector<engine::TimelineEntry> found;
    for (const auto& e : platform.recorder().starts())
        if (e.sourceName == source)
            found.push_back(e);
    return found;
}
