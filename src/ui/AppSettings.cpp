#include "ui/AppSettings.h"

#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"
#include "engine/core/Log.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

namespace {

void readString(const nlohmann::json& json, const std::string& key, const std::string& file,
                const std::string& text, std::string& out) {
    auto it = json.find(key);
    if (it != json.end() && it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    engine::log().error(engine::messageAt(file, text, it == json.end() ? "" : "/" + key,
                                          key + (it == json.end() ? ": missing" : ": expected a string")));
}

// An optional choice among `names`, stored as the index of the name it gives; true when it was
// there and one of them.
template <class E>
bool readChoice(const nlohmann::json& json, const std::string& key, std::span<const std::string_view> names,
                const std::string& file, const std::string& text, E& out) {
    auto it = json.find(key);
    if (it == json.end())
        return false;
    for (size_t i = 0; i < names.size(); ++i)
        if (it->is_string() && it->get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    std::string expected;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            expected += i + 1 == names.size() ? " or " : ", ";
        expected.append("\"").append(names[i]).append("\"");
    }
    engine::log().error(engine::messageAt(file, text, "/" + key, key + ": expected " + expected));
    return false;
}

constexpr std::string_view kCameraViews[] = {"cockpit", "chase"}; // in the order of CameraView

// A JSON object read from `text`, or nothing with one error line (`what` names what it holds).
std::optional<nlohmann::json> readObject(const std::string& text, const std::string& file,
                                         const std::string& what) {
    nlohmann::json json;
    try {
        json = engine::parseJsonText(text, file);
    } catch (const engine::JsonTextError& e) {
        engine::log().error(e.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        engine::log().error(file + ":1:1: " + what + " must be an object");
        return std::nullopt;
    }
    return json;
}

AppSettings read(const std::filesystem::path& path) {
    AppSettings settings;
    const std::string file = path.string();
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) {
        engine::log().error(file + ": cannot read the settings of the app");
        return settings;
    }
    const std::optional<nlohmann::json> json = readObject(*text, file, "the settings of the app");
    if (!json)
        return settings;
    readString(*json, "androidAppId", file, *text, settings.androidAppId);
    readString(*json, "iOSAppId", file, *text, settings.iOSAppId);
    readString(*json, "promotedAppLink", file, *text, settings.promotedAppLink);
    readChoice(*json, "cameraView", kCameraViews, file, *text, settings.cameraView);
    readChoice(*json, "timeOfDay", engine::kTimeOfDayNames, file, *text, settings.timeOfDay);
    return settings;
}

AppSettings& cached(const std::filesystem::path& contentDir) {
    static std::map<std::filesystem::path, AppSettings> cache; // main thread only
    auto it = cache.find(contentDir);
    if (it == cache.end())
        it = cache.emplace(contentDir, read(contentDir / "settings.json")).first;
    return it->second;
}

// The player's choices as the preference store keeps them (main thread only).
struct Preferences {
    std::unique_ptr<engine::PreferenceStore> store;
    nlohmann::json chosen = nlohmann::json::object(); // the choices read or made, by settings key
    bool writeFailed = false;                         // said once; later failures are the same
};

Preferences& preferences() {
    static Preferences kept;
    return kept;
}

// The stored choices, over the settings file's; each one that is not a choice is left out.
void applyStored(AppSettings& settings, const std::string& text, const std::string& where) {
    const std::optional<nlohmann::json> json = readObject(text, where, "the preferences");
    if (!json)
        return;
    nlohmann::json& chosen = preferences().chosen;
    if (readChoice(*json, "cameraView", kCameraViews, where, text, settings.cameraView))
        chosen["cameraView"] = json->at("cameraView");
    if (readChoice(*json, "timeOfDay", engine::kTimeOfDayNames, where, text, settings.timeOfDay))
        chosen["timeOfDay"] = json->at("timeOfDay");
}

void keep(const std::string& key, std::string_view name) {
    Preferences& kept = preferences();
    if (!kept.store)
        return;
    kept.chosen[key] = name;
    std::string problem;
    if (kept.store->write(kept.chosen.dump(2) + "\n", problem) || kept.writeFailed)
        return;
    kept.writeFailed = true;
    engine::log().error(kept.store->name() + ": the preferences are not kept: " + problem);
}

} // namespace

const AppSettings& appSettings(const std::filesystem::path& contentDir) {
    return cached(contentDir);
}

void keepPreferencesIn(const std::filesystem::path& contentDir,
                       std::unique_ptr<engine::PreferenceStore> store) {
    Preferences& kept = preferences();
    kept = Preferences{};
    kept.store = std::move(store);
    if (!kept.store)
        return;
    std::string problem;
    const std::optional<std::string> text = kept.store->read(problem);
    if (text)
        applyStored(cached(contentDir), *text, kept.store->name());
    else if (!problem.empty())
        engine::log().error(kept.store->name() + ": the preferences are not read: " + problem);
}

void rememberCameraView(const std::filesystem::path& contentDir, CameraView view) {
    cached(contentDir).cameraView = view;
    keep("cameraView", kCameraViews[static_cast<size_t>(view)]);
}

void rememberTimeOfDay(const std::filesystem::path& contentDir, engine::TimeOfDay time) {
    useTimeOfDay(contentDir, time);
    keep("timeOfDay", engine::kTimeOfDayNames[static_cast<size_t>(time)]);
}

void useTimeOfDay(const std::filesystem::path& contentDir, engine::TimeOfDay time) {
    cached(contentDir).timeOfDay = time;
}

std::string_view nameOf(CameraView view) {
    return kCameraViews[static_cast<size_t>(view)];
}
