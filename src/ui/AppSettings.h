// The settings of the app, from content/settings.json: its own store ids and the store page of
// the app it promotes. Read once per content folder; a file that cannot be read or holds a wrong
// value gives one error line naming file, position and key, and empty values for what is wrong.
#pragma once

#include <filesystem>
#include <string>

struct AppSettings {
    std::string androidAppId;    // package id in the Android store
    std::string iOSAppId;        // numeric id in the iOS store
    std::string promotedAppLink; // the promoted app's store page
};

const AppSettings& appSettings(const std::filesystem::path& contentDir);
