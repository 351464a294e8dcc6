// A headless runtime for tests: the real frame loop on a recording platform, with scenes
// written inline as JSON (or loaded from the content tree) and the log captured.
//
//   TestRuntime t;
//   t.loadJson(R"({"objects": [ ... ]})");
//   t.advance(3.5f);
//   EXPECT_TRUE(t.log.contains("You entered the finish"));
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/headless/HeadlessPlatform.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class TestRuntime {
public:
    // Content: a private folder in which loadJson writes scenes (and prefabs), unless `contentDir`
    // names a real content tree. Assets: the build's generated assets unless given.
    explicit TestRuntime(std::filesystem::path contentDir = {}, std::filesystem::path assetDir = {});
    ~TestRuntime();

    // Writes `json` as scene `name` into the private content folder, loads it and runs the frame
    // that applies it. Fails the test (returning false) when the load fails.
    bool loadJson(const std::string& json, const std::string& name = "Test");
    // Writes `json` as scene `name` into the private content folder, without loading it.
    void writeScene(const std::string& name, const std::string& json);
    // Writes a prefab file for scenes to use.
    void writePrefab(const std::string& name, const std::string& json);
    // Loads a scene of the catalogue and applies it.
    bool load(const std::string& name);

    void step(double dt = 1.0 / 60.0) { runtime->step(dt); }
    void advance(double seconds, double dt = 1.0 / 60.0) { runtime->advance(seconds, dt); }

    engine::GameObject* find(const std::string& name) const { return runtime->scene().find(name); }
    // The recorded sound starts of a source ("Tyres#0") since the runtime began, in order.
    std::vector<engine::TimelineEntry> startsOn(const std::string& source);
    template <class T>
    T* component(const std::string& objectName) const {
        engine::GameObject* o = find(objectName);
        return o ? o->getComponent<T>() : nullptr;
    }

    engine::LogCapture log;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Runtime> runtime;
    std::filesystem::path contentDir;

private:
    void writeCatalogue();
    std::filesystem::path ownDir_;
    std::map<std::string, std::string> scenes_;
};

// The content tree of the repository, and the assets the build generated.
std::filesystem::path repositoryContentDir();
std::filesystem::path buildAssetDir();
// Folder of the small test scenes in tests/scenes.
std::filesystem::path testScenesDir();
