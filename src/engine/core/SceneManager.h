// Loads scenes by name from the scene catalogue (content/scenes/catalogue.json), at once or in
// the background. A name is looked up in the catalogue, never turned into a path. A failed load
// writes one error line and leaves the current scene as it was.
#pragma once

#include "engine/core/SceneLoader.h"

#include <atomic>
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
    std::future<SceneDocument> parsing;
};

class SceneManager {
public:
    SceneManager(Runtime& runtime, std::filesystem::path contentDir);

    // Parses and builds the scene now; it replaces the current one at the start of the next frame.
    // Returns the error message, or nothing on success (the message is also logged).
    std::optional<std::string> load(const std::string& name);
    // Parses off the main thread; builds on it once parsed (checked every frame).
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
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
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Called by the runtime every frame.
    void pollBackgroundLoads();

private:
    void readCatalogue();
    std::optional<std::string> fileOf(const std::string& name, std::filesystem::path& file);
    std::string displayRoot() const;
    std::optional<std::string> build(const SceneDocument& document);

    Runtime& runtime_;
    std::filesystem::path contentDir_;
    bool catalogueRead_ = false;
    std::string first_;
    std::map<std::string, std::string> catalogue_;
    std::vector<std::shared_ptr<AsyncLoad>> loading_;
};

} // namespace engine
