// The settings of the app, from content/settings.json: its own store ids, the store page of the
// app it promotes and the taxiing view a new player starts in. Read once per content folder; a
// file that cannot be read or holds a wrong value gives one error line naming file, position and
// key, and empty (or default) values for what is wrong. The view the player picks is remembered
// here for the rest of the process (the game keeps nothing between runs).
#pragma once

#include <filesystem>
#include <string>

enum class CameraView { Cockpit, Chase };

struct AppSettings {
    std::string androidAppId;                    // package id in the Android store
    std::string iOSAppId;                        // numeric id in the iOS store
    std::string promotedAppLink;                 // the promoted app's store page
    CameraView cameraView = CameraView::Cockpit; // "cameraView": "cockpit" or "chase"; optional
};

const AppSettings& appSettings(const std::filesystem::path& contentDir);
// The view the player chose, kept for the rest of the process.
void rememberCameraView(const std::filesystem::path& contentDir, CameraView view);
