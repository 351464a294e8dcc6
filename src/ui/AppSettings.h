// The settings of the app, from content/settings.json: its own store ids, the store page of the
// app it promotes, the taxiing view a new player starts in and the time of day of an airport
// visit. Read once per content folder; a file that cannot be read or holds a wrong value gives one
// error line naming file, position and key, and empty (or default) values for what is wrong.
//
// The view and the time of day the player picks are remembered here for the rest of the process.
// The game played by a player also keeps them between runs in the platform's preference store,
// as {"cameraView": ..., "timeOfDay": ...} with the names of the settings file; its tests and
// benchmarks keep no store and always start from the settings file.
#pragma once

#include "engine/core/PreferenceStore.h"
#include "engine/render/Lighting.h"

#include <filesystem>
#include <memory>
#include <string>

enum class CameraView { Cockpit, Chase };

struct AppSettings {
    std::string androidAppId;                             // package id in the Android store
    std::string iOSAppId;                                 // numeric id in the iOS store
    std::string promotedAppLink;                          // the promoted app's store page
    CameraView cameraView = CameraView::Cockpit;          // "cameraView": "cockpit" or "chase"; optional
    engine::TimeOfDay timeOfDay = engine::TimeOfDay::Day; // "timeOfDay": "day", "dusk" or "night"; optional
};

const AppSettings& appSettings(const std::filesystem::path& contentDir);
// The player's choices are kept in `store` from now on (none: for this process only). What it
// holds replaces the settings file's view and time of day; a store that cannot be read, or holds
// what is not a choice, gives one error line and the settings file's values.
void keepPreferencesIn(const std::filesystem::path& contentDir,
                       std::unique_ptr<engine::PreferenceStore> store);
// The view the player chose, for the rest of the process and in the preference store.
void rememberCameraView(const std::filesystem::path& contentDir, CameraView view);
// The time of day of the visits to come, for the rest of the process and in the preference store.
void rememberTimeOfDay(const std::filesystem::path& contentDir, engine::TimeOfDay time);
// The time of day of this process's visits only (the command line's), not stored.
void useTimeOfDay(const std::filesystem::path& contentDir, engine::TimeOfDay time);

// The view's name in the settings file: "cockpit" or "chase".
std::string_view nameOf(CameraView view);
