#include "engine/core/SceneLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Texture.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace fs = std::filesystem;

struct ParsedFile {
    std::string displayName; // as shown in messages ("content/scenes/menu.json")
    std::string text;
    nlohmann::json json;
};

namespace {

constexpr int kMaxPrefabDepth = 16;
constexpr size_t kMaxPrefabName = 64;

[[noreturn]] void fail(const ParsedFile& file, const std::string& pointer, const std::string& problem) {
    throw SceneError(messageAt(file.displayName, file.text, pointer, problem));
}

bool validPrefabName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxPrefabName &&
           name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
               std::string::npos;
}

bool isFile(const fs::path& path) {
    std::error_code error; // a folder that cannot be searched holds no prefab either
    return fs::is_regular_file(path, error);
}

std::shared_ptr<ParsedFile> parseText(std::string text, const std::string& displayName) {
    auto file = std::make_shared<ParsedFile>();
    file->displayName = displayName;
    file->text = std::move(text);
    try {
        file->json = parseJsonText(file->text, displayName);
    } catch (const JsonTextError& e) {
        throw SceneError(e.what());
    }
    return file;
}

std::shared_ptr<ParsedFile> parseFile(const fs::path& path, const std::string& displayName) {
    std::optional<std::string> text = readFile(path);
    if (!text)
        throw SceneError(displayName + ": cannot read the file");
    return parseText(std::move(*text), displayName);
}

void collectPrefabs(const nlohmann::json& j, const ParsedFile& file, const std::string& pointer,
                    std::vector<std::pair<std::string, std::string>>& found) {
    if (j.is_object()) {
        auto it = j.find("prefab");
        if (it != j.end()) {
            if (!it->is_string() || !validPrefabName(it->get<std::string>()))
                fail(file, pointer + "/prefab",
                     "a prefab name is up to " + std::to_string(kMaxPrefabName) +
                         " letters, digits, '_' and '-'");
            found.emplace_back(it->get<std::string>(), pointer + "/prefab");
        }
        for (auto& [key, value] : j.items())
            collectPrefabs(value, file, pointer + "/" + key, found);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            collectPrefabs(j[i], file, pointer + "/" + std::to_string(i), found);
    }
}

std::string displayPath(const std::string& displayRoot, const std::string& leaf) {
    return displayRoot.empty() ? leaf : displayRoot + "/" + leaf;
}

void loadPrefabsOf(const ParsedFile& file, const fs::path& prefabDir, const std::string& displayRoot,
                   std::map<std::string, std::shared_ptr<ParsedFile>>& prefabs, int depth) {
    std::vector<std::pair<std::string, std::string>> names;
    collectPrefabs(file.json, file, "", names);
    for (auto& [name, pointer] : names) {
        if (prefabs.count(name))
            continue;
        if (depth >= kMaxPrefabDepth)
            fail(file, pointer, "prefabs nest too deep (a prefab that includes itself?)");
        const fs::path path = prefabDir / (name + ".json");
        if (!isFile(path))
            fail(file, pointer, "unknown prefab '" + name + "'");
        auto parsed = parseFile(path, displayPath(displayRoot, "prefabs/" + name + ".json"));
        if (!parsed->json.is_object() || !parsed->json.contains("object") ||
            !parsed->json["object"].is_object())
            fail(*parsed, "", "a prefab file holds one object: { \"object\": { ... } }");
        prefabs[name] = parsed;
        loadPrefabsOf(*parsed, prefabDir, displayRoot, prefabs, depth + 1);
    }
}

GameObject* findFromRoots(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& root : roots) {
        if (root->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->child(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace

namespace detail {

// Builds objects depth first from an explicit list of work, so that a build can stop after any
// object and go on later: the scene is built a slice at a time across frames. An object is
// placed below its parent as soon as it is made; the caller sees the objects only once the
// whole scene is built and every reference resolved.
class SceneBuilder : public LoadContext {
public:
    SceneBuilder(const SceneDocument& document, const Registry& registry, Resources& resources)
        : document_(document), registry_(registry), resources_(resources) {}

    void beginScene() {
        const ParsedFile& file = *document_.scene;
        const auto& json = file.json;
        if (!json.is_object())
            fail(file, "", "a scene file is an object: { \"objects\": [ ... ] }");
        checkKeys(json, file, "", {"objects"});
        auto objects = json.find("objects");
        if (objects == json.end() || !objects->is_array())
            fail(file, "", "a scene file needs an \"objects\" array");
        queueObjects(*objects, Scope{&file, nullptr}, "/objects", 0, nullptr);
    }

    void beginPrefab(const std::string& name) {
        const ParsedFile& file = *document_.prefabs.at(name);
        work_.push_back(Task{Task::Build, &file.json["object"], Scope{&file, nullptr}, "/object", 0, true});
    }

    // Builds up to `objects` more objects; true once every object is built and every reference
    // resolved.
    bool step(size_t objects) {
        for (size_t built = 0; built < objects && !work_.empty();) {
            Task task = std::move(work_.back());
            work_.pop_back();
            if (task.kind == Task::Build) {
                std::vector<Task> after;
                makeObject(*task.json, task.scope, task.pointer, task.depth, task.prefabRoot, task.parent,
                           after);
                work_.insert(work_.end(), std::make_move_iterator(after.rbegin()),
                             std::make_move_iterator(after.rend()));
                ++built;
            } else {
                finishInstance(task);
            }
        }
        if (!work_.empty())
            return false;
        resolveReferences();
        return true;
    }

    std::vector<std::unique_ptr<GameObject>> takeRoots() { return std::move(roots_); }

    // LoadContext
    void deferObject(const std::string& path, std::function<void(GameObject&)> resolve) override {
        if (path.empty())
            return;
        deferred_.push_back({path, scope_, pointer_, std::move(resolve)});
    }
    std::shared_ptr<const AudioClip> audioClip(const std::string& path) override {
        return resources_.load<AudioClip>(path);
    }
    std::shared_ptr<const Texture> texture(const std::string& path) override {
        return resources_.load<Texture>(path);
    }

private:
    struct Scope {
        const ParsedFile* file;
        GameObject* prefabRoot; // null: paths start at the scene's roots
    };
    // Build: make the object `json` describes below `parent` (null: a root). Finish: the settings
    // of the prefab instance `json` on `parent`, once the prefab's objects below it are built.
    struct Task {
        enum Kind { Build, Finish } kind;
        const nlohmann::json* json;
        Scope scope;
        std::string pointer;
        int depth;
        bool prefabRoot = false;
        GameObject* parent = nullptr;
    };
    struct Deferred {
        std::string path;
        Scope scope;
        std::string pointer;
        std::function<void(GameObject&)> resolve;
    };

    static void checkKeys(const nlohmann::json& j, const ParsedFile& file, const std::string& pointer,
                          std::initializer_list<const char*> allowed) {
        for (auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* a : allowed)
                known = known || key == a;
            if (!known)
                fail(file, pointer + "/" + key, "unknown key '" + key + "'");
        }
    }

    template <class V>
    void readValue(V& out, const nlohmann::json& j, const Scope& scope, const std::string& pointer) {
        try {
            FieldCodec<V>::read(out, j, *this);
        } catch (const FieldError& e) {
            fail(*scope.file, pointer, e.what());
        }
    }

    void applyTransform(GameObject& object, const nlohmann::json& j, const Scope& scope,
                        const std::string& pointer) {
        Transform& t = object.transform();
        if (auto it = j.find("position"); it != j.end()) {
            Vec3 p{};
            readValue(p, *it, scope, pointer + "/position");
            t.setLocalPosition(p);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            Vec3 r{};
            readValue(r, *it, scope, pointer + "/rotation");
            t.setLocalEulerAngles(r);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            Vec3 s{};
            readValue(s, *it, scope, pointer + "/scale");
            t.setLocalScale(s);
        }
        if (auto it = j.find("tag"); it != j.end()) {
            std::string tag;
            readValue(tag, *it, scope, pointer + "/tag");
            object.setTag(tag);
        }
        if (auto it = j.find("active"); it != j.end()) {
            bool active = true;
            readValue(active, *it, scope, pointer + "/active");
            object.setActive(active);
        }
    }

    void setFields(Component& component, const ComponentType& type, const nlohmann::json& j,
                   const Scope& scope, const std::string& pointer) {
        for (auto& [key, value] : j.items()) {
            if (key == "type")
                continue;
            const std::string at = pointer + "/" + key;
            if (key == "enabled") {
                bool enabled = true;
                readValue(enabled, value, scope, at);
                component.setEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type.field(key);
            if (!field)
                fail(*scope.file, at, "component " + type.name + " has no field '" + key + "'");
            scope_ = scope;
            pointer_ = at;
            try {
                field->set(component, value, *this);
            } catch (const FieldError& e) {
                fail(*scope.file, at, "field " + type.name + "." + key + ": " + e.what());
            }
        }
    }

    void addComponents(GameObject& object, const nlohmann::json& list, const Scope& scope,
                       const std::string& pointer) {
        if (!list.is_array())
            fail(*scope.file, pointer, "\"components\" is an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/" + std::to_string(i);
            const auto& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                fail(*scope.file, at, "a component is an object with a \"type\"");
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = registry_.find(typeName);
            if (!type)
                fail(*scope.file, at + "/type", "unknown component type '" + typeName + "'");
            Component& component = object.addComponent(type->make());
            setFields(component, *type, c, scope, at);
        }
    }

    // Queues the objects of a JSON array to be built, in order, below `parent`.
    void queueObjects(const nlohmann::json& list, const Scope& scope, const std::string& pointer, int depth,
                      GameObject* parent, std::vector<Task>* into = nullptr) {
        std::vector<Task> tasks;
        for (size_t i = 0; i < list.size(); ++i)
            tasks.push_back(
                Task{Task::Build, &list[i], scope, pointer + "/" + std::to_string(i), depth, false, parent});
        if (into)
            into->insert(into->end(), std::make_move_iterator(tasks.begin()),
                         std::make_move_iterator(tasks.end()));
        else
            work_.insert(work_.end(), std::make_move_iterator(tasks.rbegin()),
                         std::make_move_iterator(tasks.rend()));
    }

    void queueChildren(const nlohmann::json& j, const Scope& scope, const std::string& pointer, int depth,
                       GameObject& object, std::vector<Task>* into = nullptr) {
        auto children = j.find("children");
        if (children == j.end())
            return;
        if (!children->is_array())
            fail(*scope.file, pointer + "/children", "\"children\" is an array of objects");
        queueObjects(*children, scope, pointer + "/children", depth, &object, into);
    }

    GameObject& place(std::unique_ptr<GameObject> object, GameObject* parent) {
        if (parent)
            return parent->adoptChild(std::move(object));
        roots_.push_back(std::move(object));
        return *roots_.back();
    }

    // Makes the object `j` describes, with its transform and components, and adds to `after`
    // what remains to be done for it, in order: its children, and for a prefab instance its own
    // settings once the prefab's objects are there.
    GameObject& makeObject(const nlohmann::json& j, const Scope& scope, const std::string& pointer, int depth,
                           bool prefabRoot, GameObject* parent, std::vector<Task>& after) {
        if (!j.is_object())
            fail(*scope.file, pointer, "an object is a JSON object");
        if (j.contains("prefab"))
            return makePrefabInstance(j, scope, pointer, depth, parent, after);
        checkKeys(j, *scope.file, pointer,
                  {"name", "tag", "active", "position", "rotation", "scale", "components", "children"});
        auto name = j.find("name");
        if (name == j.end() || !name->is_string())
            fail(*scope.file, pointer, "an object needs a \"name\"");
        GameObject& object = place(std::make_unique<GameObject>(name->get<std::string>()), parent);
        Scope inner = scope;
        if (prefabRoot)
            inner.prefabRoot = &object;
        applyTransform(object, j, inner, pointer);
        if (auto it = j.find("components"); it != j.end())
            addComponents(object, *it, inner, pointer + "/components");
        queueChildren(j, inner, pointer, depth, object, &after);
        return object;
    }

    GameObject& makePrefabInstance(const nlohmann::json& j, const Scope& scope, const std::string& pointer,
                                   int depth, GameObject* parent, std::vector<Task>& after) {
        checkKeys(j, *scope.file, pointer,
                  {"prefab", "name", "tag", "active", "position", "rotation", "scale", "set", "children"});
        const std::string prefabName = j["prefab"].get<std::string>();
        auto it = document_.prefabs.find(prefabName);
        if (it == document_.prefabs.end())
            fail(*scope.file, pointer + "/prefab", "unknown prefab '" + prefabName + "'");
        if (depth >= kMaxPrefabDepth)
            fail(*scope.file, pointer + "/prefab", "prefabs nest too deep");
        const ParsedFile& prefabFile = *it->second;
        GameObject& object = makeObject(prefabFile.json["object"], Scope{&prefabFile, nullptr}, "/object",
                                        depth + 1, true, parent, after);
        after.push_back(Task{Task::Finish, &j, scope, pointer, depth, false, &object});
        return object;
    }

    void finishInstance(const Task& task) {
        const nlohmann::json& j = *task.json;
        GameObject& object = *task.parent;
        if (auto name = j.find("name"); name != j.end()) {
            std::string n;
            readValue(n, *name, task.scope, task.pointer + "/name");
            object.setName(n);
        }
        applyTransform(object, j, task.scope, task.pointer);
        if (auto set = j.find("set"); set != j.end())
            applyOverrides(object, *set, task.scope, task.pointer + "/set");
        queueChildren(j, task.scope, task.pointer, task.depth, object);
    }

    // "set": { "Child/Path": { "ComponentType": { "field": value } } }, "." for the prefab's root
    void applyOverrides(GameObject& root, const nlohmann::json& set, const Scope& scope,
                        const std::string& pointer) {
        if (!set.is_object())
            fail(*scope.file, pointer, "\"set\" maps object paths to component fields");
        for (auto& [path, byType] : set.items()) {
            const std::string at = pointer + "/" + escapeJsonPointer(path);
            GameObject* target = path == "." ? &root : root.child(path);
            if (!target)
                fail(*scope.file, at, "the prefab has no object at '" + path + "'");
            if (!byType.is_object())
                fail(*scope.file, at, "expected component types mapping to fields");
            for (auto& [typeName, fields] : byType.items()) {
                const std::string typeAt = at + "/" + escapeJsonPointer(typeName);
                const ComponentType* type = registry_.find(typeName);
                if (!type)
                    fail(*scope.file, typeAt, "unknown component type '" + typeName + "'");
                Component* component = target->getComponent(*type);
                if (!component)
                    fail(*scope.file, typeAt, "'" + path + "' has no " + typeName);
                if (!fields.is_object())
                    fail(*scope.file, typeAt, "expected an object of fields");
                setFields(*component, *type, fields, scope, typeAt);
            }
        }
    }

    void resolveReferences() {
        for (auto& d : deferred_) {
            GameObject* target = nullptr;
            if (d.path.front() != '/' && d.scope.prefabRoot)
                target = d.path == "." ? d.scope.prefabRoot : d.scope.prefabRoot->child(d.path);
            else
                target = findFromRoots(roots_, d.path);
            if (!target)
                fail(*d.scope.file, d.pointer, "reference to '" + d.path + "', which names no object");
            try {
                d.resolve(*target);
            } catch (const FieldError& e) {
                fail(*d.scope.file, d.pointer, "reference to '" + d.path + "': " + e.what());
            }
        }
        deferred_.clear();
    }

    const SceneDocument& document_;
    const Registry& registry_;
    Resources& resources_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Task> work_; // the next task last
    std::vector<Deferred> deferred_;
    Scope scope_{nullptr, nullptr};
    std::string pointer_;
};

} // namespace detail

SceneDocument parseScene(const std::string& sceneName, const fs::path& file, const fs::path& prefabDir,
                         const std::string& displayRoot) {
    SceneDocument document;
    document.sceneName = sceneName;
    document.scene = parseFile(file, displayPath(displayRoot, "scenes/" + file.filename().string()));
    loadPrefabsOf(*document.scene, prefabDir, displayRoot, document.prefabs, 0);
    return document;
}

SceneDocument parseSceneText(const std::string& sceneName, std::string text, const std::string& displayName,
                             const fs::path& prefabDir, const std::string& displayRoot) {
    SceneDocument document;
    document.sceneName = sceneName;
    document.scene = parseText(std::move(text), displayName);
    loadPrefabsOf(*document.scene, prefabDir, displayRoot, document.prefabs, 0);
    return document;
}

SceneBuild::SceneBuild(std::shared_ptr<const SceneDocument> document, const Registry& registry,
                       Resources& resources)
    : document_(std::move(document)),
      builder_(std::make_unique<detail::SceneBuilder>(*document_, registry, resources)) {
    builder_->beginScene();
}

SceneBuild::~SceneBuild() = default;

bool SceneBuild::step(size_t objects) {
    return builder_->step(objects);
}

std::vector<std::unique_ptr<GameObject>> SceneBuild::takeRoots() {
    return builder_->takeRoots();
}

std::vector<std::unique_ptr<GameObject>> instantiateScene(const SceneDocument& document,
                                                          const Registry& registry, Resources& resources) {
    detail::SceneBuilder builder(document, registry, resources);
    builder.beginScene();
    builder.step(SIZE_MAX);
    return builder.takeRoots();
}

std::unique_ptr<GameObject> instantiatePrefab(const std::string& prefabName, const fs::path& prefabDir,
                                              const std::string& displayRoot, const Registry& registry,
                                              Resources& resources) {
    if (!validPrefabName(prefabName))
        throw SceneError("'" + prefabName + "' is not a prefab name");
    SceneDocument document;
    const fs::path path = prefabDir / (prefabName + ".json");
    if (!isFile(path))
        throw SceneError("unknown prefab '" + prefabName + "'");
    auto parsed = parseFile(path, displayPath(displayRoot, "prefabs/" + prefabName + ".json"));
    if (!parsed->json.is_object() || !parsed->json.contains("object") || !parsed->json["object"].is_object())
        fail(*parsed, "", "a prefab file holds one object: { \"object\": { ... } }");
    document.prefabs[prefabName] = parsed;
    loadPrefabsOf(*parsed, prefabDir, displayRoot, document.prefabs, 1);
    detail::SceneBuilder builder(document, registry, resources);
    builder.beginPrefab(prefabName);
    builder.step(SIZE_MAX);
    return std::move(builder.takeRoots().front());
}

} // namespace engine
