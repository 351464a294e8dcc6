// Loads scenes by name from the scene catalogue (content/scenes/catalogue.json), at once or in
// the background. A name is looked up in the catalogue, never turned into a path. A failed load
// writes one error line and leaves the current scene as it was.
//
// A background load keeps every frame short: the files are parsed on a thread (or, where there
// are no threads, on the main thread in a frame of their own), then the objects are built a slice
// at a time, a few dozen per frame, out of sight of the running scene. Once the last is built the
// load is done and the new scene replaces the old at the start of the next frame, where its
// components wake and start together, as after a load at once.
#pragma once

#include "engine/core/BackgroundWork.h"
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

// The done flag of a background load. `failed` tells a load that ended with an error.
class AsyncLoad {
public:
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool done_ = false;
    bool failed_ = false;
    std::filesystem::path file_;
    std::future<SceneDocument> parsing_; // when parsed on a thread
    std::shared_ptr<const SceneDocument> document_;
    std::unique_ptr<SceneBuild> build_;
};

class SceneManager {
public:
    SceneManager(Runtime& runtime, std::filesystem::path contentDir);

    // Parses and builds the scene now; it replaces the current one at the start of the next frame.
    // Returns the error message, or nothing on success (the message is also logged).
    std::optional<std::string> load(const std::string& name);
    // Parses off the main thread; builds on it once parsed, a slice every frame.
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
    // How many objects a background load builds per frame, and whether it parses on a thread
    // (the default where the platform has threads).
    void setObjectsPerFrame(size_t objects) { objectsPerFrame_ = std::max<size_t>(1, objects); }
    void setParseOnThread(bool onThread) { parseOnThread_ = onThread; }
    // Builds a prefab from content/prefabs, placed as a new root object of the running scene.
    GameObject* spawnPrefab(const std::string& prefabName);

    // Reads the catalogue again at the next lookup (after content changed on disk).
    void refreshCatalogue() {
        catalogueRead_ = false;
        catalogue_.clear();
    }
    const std::string& firstScene();
    std::vector<std::string> sceneNames();
    bool hasScene(const std::string& name);
    // The file of a scene of the catalogue, or nothing.
    std::optional<std::filesystem::path> sceneFile(const std::string& name);
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // The scenes being loaded in the background, in the order they were asked for.
    std::vector<std::string> backgroundLoads() const;

    // Called by the runtime every frame: a slice of each background load.
    void pollBackgroundLoads();

private:
    void readCatalogue();
    std::optional<std::string> fileOf(const std::string& name, std::filesystem::path& file);
    std::string displayRoot() const;
    std::optional<std::string> build(const SceneDocument& document);
    // One frame's work on a background load; true once it is over (done or failed).
    bool advance(AsyncLoad& load);

    Runtime& runtime_;
    std::filesystem::path contentDir_;
    bool catalogueRead_ = false;
    std::string first_;
    std::map<std::string, std::string> catalogue_;
    std::vector<std::shared_ptr<AsyncLoad>> loading_;
    size_t objectsPerFrame_ = kObjectsPerFrame;
    bool parseOnThread_ = kHaveThreads;

    static constexpr size_t kObjectsPerFrame = 64;
};

} // namespace engine
