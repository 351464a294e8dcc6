// The settings of the app, from content/settings.json: its own store ids, the store page of the
// app it promotes and the time of day of an airport visit. Read once per content folder; a file
// that cannot be read or holds a wrong value gives one error line naming file, position and key,
// and empty (or day) values for what is wrong. The time of day (day when the file names none) is
// the file's until the command line or the menu chooses another; the choice lasts while the game
// runs and is never written back.
#pragma once

#include "engine/render/Lighting.h"

#include <filesystem>
#include <string>

struct AppSettings {
    std::string androidAppId;                             // package id in the Android store
    std::string iOSAppId;                                 // numeric id in the iOS store
    std::string promotedAppLink;                          // the promoted app's store page
    engine::TimeOfDay timeOfDay = engine::TimeOfDay::Day; // of the next airport visit
};

// Main thread only.
AppSettings& appSettings(const std::filesystem::path& contentDir);
