// Scene files: JSON naming objects, their hierarchy, transforms and components with field values.
//
//   { "objects": [
//       { "name": "scripts", "position": [0, 0, 0], "rotation": [0, 90, 0],
//         "components": [ { "type": "TimerScript", "TimerText": "HUD/Clock" } ],
//         "children": [ ... ] },
//       { "prefab": "aircraft", "name": "Aircraft", "position": [10, 0, 5],
//         "set": { "Body": { "MeshRenderer": { "enabled": false } } } } ] }
//
// A prefab file holds one object: { "object": { ... } }. Reference paths ("HUD/Clock") name
// objects from the scene's roots; inside a prefab they are relative to the prefab's root ("." is
// the root itself), and a leading "/" always starts at the scene's roots.
//
// Loading is all or nothing: any fault throws SceneError naming file, line, column and problem.
#pragma once

#include "engine/core/GameObject.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Registry;
class Resources;
namespace detail {
class SceneBuilder;
}

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One scene or prefab file: its name in messages, its text and the JSON parsed from it.
struct ParsedFile;

// A scene file and every prefab file it uses, parsed. Safe to build on a background thread.
struct SceneDocument {
    std::string sceneName;
    std::shared_ptr<ParsedFile> scene;
    std::map<std::string, std::shared_ptr<ParsedFile>> prefabs;
};

// Reads and parses a scene file and, recursively, the prefabs it names.
SceneDocument parseScene(const std::string& sceneName, const std::filesystem::path& file,
                         const std::filesystem::path& prefabDir, const std::string& displayRoot);

// The same from text in memory (`displayName` is what messages call it).
SceneDocument parseSceneText(const std::string& sceneName, std::string text, const std::string& displayName,
                             const std::filesystem::path& prefabDir, const std::string& displayRoot);

// Builds the objects of a parsed scene, not yet part of any runtime.
std::vector<std::unique_ptr<GameObject>> instantiateScene(const SceneDocument& document,
                                                          const Registry& registry, Resources& resources);

// The same a few objects at a time, so that a large scene can be built across frames. Objects
// are made depth first in file order; references are resolved once the last one is made. Nothing
// outside sees the objects before the build is complete.
class SceneBuild {
public:
    // Throws SceneError when the scene file's top level is wrong.
    SceneBuild(std::shared_ptr<const SceneDocument> document, const Registry& registry, Resources& resources);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Builds up to `objects` more objects (prefab instances count as the objects they are made
    // of); true once the scene is complete. Throws SceneError as instantiateScene does.
    bool step(size_t objects);
    // The built roots, once step() returned true.
    std::vector<std::unique_ptr<GameObject>> takeRoots();

private:
    std::shared_ptr<const SceneDocument> document_;
    std::unique_ptr<detail::SceneBuilder> builder_;
};

// The same for one prefab, to be placed by code.
std::unique_ptr<GameObject> instantiatePrefab(const std::string& prefabName,
                                              const std::filesystem::path& prefabDir,
                                              const std::string& displayRoot, const Registry& registry,
                                              Resources& resources);

} // namespace engine
