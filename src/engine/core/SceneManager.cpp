#include "engine/core/SceneManager.h"

#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A name as messages show it: a long one by its start and its length.
std::string shownName(const std::string& name) {
    constexpr size_t kShown = 64;
    if (name.size() <= kShown)
        return name;
    return name.substr(0, kShown) + "... (" + std::to_string(name.size()) + " characters)";
}

} // namespace

SceneManager::SceneManager(Runtime& runtime, fs::path contentDir)
    : runtime_(runtime), contentDir_(std::move(contentDir)) {}

std::string SceneManager::displayRoot() const {
    return contentDir_.string();
}

// { "first": "Splash", "scenes": { "Menu": "menu.json", ... } }: each file lies inside the scenes
// folder, named as a resource path is; an entry that does not is refused with an error line.
void SceneManager::readCatalogue() {
    if (catalogueRead_)
        return;
    catalogueRead_ = true;
    const std::string display = displayRoot() + "/scenes/catalogue.json";
    const std::optional<std::string> text = readFile(contentDir_ / "scenes" / "catalogue.json");
    if (!text) {
        log().error(display + ": cannot read the scene catalogue");
        return;
    }
    try {
        const auto json = parseJsonText(*text, display);
        auto scenes = json.is_object() ? json.find("scenes") : json.end();
        if (scenes == json.end() || !scenes->is_object()) {
            log().error(messageAt(display, *text, "",
                                  "the catalogue is { \"first\": NAME, \"scenes\": { NAME: FILE, ... } }"));
            return;
        }
        for (auto& [name, file] : scenes->items()) {
            std::string why = "not a string";
            if (file.is_string() && Resources::validPath(file.get<std::string>(), &why))
                catalogue_[name] = file.get<std::string>();
            else
                log().error(messageAt(display, *text, "/scenes/" + escapeJsonPointer(name),
                                      "scene '" + name + "': file refused: " + why));
        }
        // the scene a plain start opens: one of the catalogue's, or every plain start fails
        const auto first = json.find("first");
        if (first != json.end() && first->is_string() && catalogue_.contains(first->get<std::string>()))
            first_ = first->get<std::string>();
        else if (first == json.end())
            log().error(messageAt(display, *text, "", "first: missing (the scene a plain start opens)"));
        else
            log().error(messageAt(display, *text, "/first",
                                  "first: " +
                                      (first->is_string() ? "'" + shownName(first->get<std::string>()) + "'"
                                                          : std::string("not a name")) +
                                      " is not a scene of the catalogue"));
    } catch (const JsonTextError& e) {
        log().error(e.what());
    }
}

std::optional<std::string> SceneManager::fileOf(const std::string& name, fs::path& file) {
    readCatalogue();
    auto it = catalogue_.find(name);
    if (it == catalogue_.end())
        return "unknown scene '" + shownName(name) + "' (not in the scene catalogue)";
    file = contentDir_ / "scenes" / it->second;
    return std::nullopt;
}

const std::string& SceneManager::firstScene() {
    readCatalogue();
    return first_;
}

std::vector<std::string> SceneManager::sceneNames() {
    readCatalogue();
    std::vector<std::string> names;
    for (auto& [name, file] : catalogue_)
        names.push_back(name);
    return names;
}

std::optional<fs::path> SceneManager::sceneFile(const std::string& name) {
    fs::path file;
    if (fileOf(name, file))
        return std::nullopt;
    return file;
}

bool SceneManager::hasScene(const std::string& name) {
    readCatalogue();
    return catalogue_.count(name) != 0;
}

std::optional<std::string> SceneManager::build(const SceneDocument& document) {
    try {
        auto roots = instantiateScene(document, Registry::global(), runtime_.resources());
        runtime_.replaceScene(document.sceneName, std::move(roots));
        return std::nullopt;
    } catch (const SceneError& e) {
        return std::string(e.what());
    }
}

std::optional<std::string> SceneManager::load(const std::string& name) {
    fs::path file;
    std::optional<std::string> error = fileOf(name, file);
    if (!error) {
        try {
            error = build(parseScene(name, file, contentDir_ / "prefabs", displayRoot()));
        } catch (const SceneError& e) {
            error = std::string(e.what());
        }
    }
    if (error)
        log().error(*error);
    return error;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName_ = name;
    if (auto error = fileOf(name, load->file_)) {
        log().error(*error);
        load->done_ = load->failed_ = true;
        return load;
    }
    if (parseOnThread_)
        load->parsing_ = std::async(std::launch::async,
                                    [name, file = load->file_, prefabs = contentDir_ / "prefabs",
                                     root = displayRoot()] { return parseScene(name, file, prefabs, root); });
    loading_.push_back(load);
    return load;
}

namespace {

// Whether the platform has the scene's pictures and sounds (on the page, packs on their way).
bool dataReady(Platform& platform, const std::string& scene) {
    switch (platform.sceneData(scene)) {
    case Platform::SceneData::Loading:
        return false;
    case Platform::SceneData::Failed:
        throw SceneError("scene '" + scene + "': its data cannot be had");
    case Platform::SceneData::Ready:
        break;
    }
    return true;
}

} // namespace

bool SceneManager::advance(AsyncLoad& load) {
    if (!load.document_ && !load.parsing_.valid()) {
        // no thread to parse on: the parse has a frame of its own, building starts with the next;
        // a scene whose file comes with its data (on the page) waits for it first
        if (!fs::exists(load.file_) && !dataReady(runtime_.platform(), load.sceneName_))
            return false;
        load.document_ = std::make_shared<SceneDocument>(
            parseScene(load.sceneName_, load.file_, contentDir_ / "prefabs", displayRoot()));
        return false;
    }
    if (!load.document_) {
        if (load.parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        load.document_ = std::make_shared<SceneDocument>(load.parsing_.get());
    }
    if (!load.build_) {
        if (!dataReady(runtime_.platform(), load.sceneName_))
            return false; // parsed, but its pictures and sounds are still on their way
        load.build_ = std::make_unique<SceneBuild>(load.document_, Registry::global(), runtime_.resources());
    }
    if (!load.build_->step(objectsPerFrame_))
        return false;
    runtime_.replaceScene(load.document_->sceneName, load.build_->takeRoots());
    return true;
}

void SceneManager::pollBackgroundLoads() {
    for (auto it = loading_.begin(); it != loading_.end();) {
        AsyncLoad& load = **it;
        bool over = false;
        try {
            over = advance(load);
        } catch (const SceneError& e) {
            log().error(e.what());
            load.failed_ = over = true;
        }
        if (!over) {
            ++it;
            continue;
        }
        load.build_.reset();
        load.document_.reset();
        load.done_ = true;
        it = loading_.erase(it);
    }
}

std::vector<std::string> SceneManager::backgroundLoads() const {
    std::vector<std::string> names;
    for (const auto& load : loading_)
        names.push_back(load->sceneName());
    return names;
}

GameObject* SceneManager::spawnPrefab(const std::string& prefabName) {
    try {
        auto object = instantiatePrefab(prefabName, contentDir_ / "prefabs", displayRoot(),
                                        Registry::global(), runtime_.resources());
        return &runtime_.place(std::move(object));
    } catch (const SceneError& e) {
        log().error(e.what());
        return nullptr;
    }
}

} // namespace engine
