#include "ui/AppSettings.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {

void readString(const nlohmann::json& json, const std::string& key, const std::string& file,
                const std::string& text, std::string& out) {
    auto it = json.find(key);
    if (it != json.end() && it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    engine::log().error(engine::jsonPosition(file, text, it == json.end() ? "" : "/" + key) + key + ": " +
                        (it == json.end() ? "missing" : "expected a string"));
}

AppSettings read(const std::filesystem::path& path) {
    AppSettings settings;
    const std::string file = path.string();
    std::string text;
    nlohmann::json json;
    try {
        text = engine::readTextFile(path, file);
        json = engine::parseJsonText(text, file);
    } catch (const engine::JsonFileError& e) {
        engine::log().error(e.what());
        return settings;
    }
    if (!json.is_object()) {
        engine::log().error(file + ":1:1: the settings of the app must be an object");
        return settings;
    }
    readString(json, "androidAppId", file, text, settings.androidAppId);
    readString(json, "iOSAppId", file, text, settings.iOSAppId);
    readString(json, "promotedAppLink", file, text, settings.promotedAppLink);
    return settings;
}

} // namespace

const AppSettings& appSettings(const std::filesystem::path& contentDir) {
    static std::map<std::filesystem::path, AppSettings> cache; // main thread only
    auto it = cache.find(contentDir);
    if (it == cache.end())
        it = cache.emplace(contentDir, read(contentDir / "settings.json")).first;
    return it->second;
}
