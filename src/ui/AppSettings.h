// The settings of the app, from content/settings.json: its own store ids, the store page of the
// app it promotes, the taxiing view a new player starts in and the time of day of an airport
// visit. Read once per content folder; a file that cannot be read or holds a wrong value gives one
// error line naming file, position and key, and empty (or default) values for what is wrong. The
// view and the time of day the player picks (in the menu or on the command line) are remembered
// here for the rest of the process (the game keeps nothing between runs).
#pragma once

#include "engine/render/Lighting.h"

#include <filesystem>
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
// The view the player chose, kept for the rest of the process.
void rememberCameraView(const std::filesystem::path& contentDir, CameraView view);
// The time of day of the visits to come, kept for the rest of the process.
void rememberTimeOfDay(const std::filesystem::path& contentDir, engine::TimeOfDay time);
