#include "ui/AppSettings.h"

#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"
#include "engine/core/Log.h"

#include <map>
#include <nlohmann/json.hpp>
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

// An optional choice among `names`, stored as the index of the name it gives.
template <class E>
void readChoice(const nlohmann::json& json, const std::string& key, std::span<const std::string_view> names,
                const std::string& file, const std::string& text, E& out) {
    auto it = json.find(key);
    if (it == json.end())
        return;
    for (size_t i = 0; i < names.size(); ++i)
        if (it->is_string() && it->get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    std::string expected;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            expected += i + 1 == names.size() ? " or " : ", ";
        expected.append("\"").append(names[i]).append("\"");
    }
    engine::log().error(engine::messageAt(file, text, "/" + key, key + ": expected " + expected));
}

constexpr std::string_view kCameraViews[] = {"cockpit", "chase"}; // in the order of CameraView

AppSettings read(const std::filesystem::path& path) {
    AppSettings settings;
    const std::string file = path.string();
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) {
        engine::log().error(file + ": cannot read the settings of the app");
        return settings;
    }
    nlohmann::json json;
    try {
        json = engine::parseJsonText(*text, file);
    } catch (const engine::JsonTextError& e) {
        engine::log().error(e.what());
        return settings;
    }
    if (!json.is_object()) {
        engine::log().error(file + ":1:1: the settings of the app must be an object");
        return settings;
    }
    readString(json, "androidAppId", file, *text, settings.androidAppId);
    readString(json, "iOSAppId", file, *text, settings.iOSAppId);
    readString(json, "promotedAppLink", file, *text, settings.promotedAppLink);
    readChoice(json, "cameraView", kCameraViews, file, *text, settings.cameraView);
    readChoice(json, "timeOfDay", engine::kTimeOfDayNames, file, *text, settings.timeOfDay);
    return settings;
}

AppSettings& cached(const std::filesystem::path& contentDir) {
    static std::map<std::filesystem::path, AppSettings> cache; // main thread only
    auto it = cache.find(contentDir);
    if (it == cache.end())
        it = cache.emplace(contentDir, read(contentDir / "settings.json")).first;
    return it->second;
}

} // namespace

const AppSettings& appSettings(const std::filesystem::path& contentDir) {
    return cached(contentDir);
}

void rememberCameraView(const std::filesystem::path& contentDir, CameraView view) {
    cached(contentDir).cameraView = view;
}

void rememberTimeOfDay(const std::filesystem::path& contentDir, engine::TimeOfDay time) {
    cached(contentDir).timeOfDay = time;
}
