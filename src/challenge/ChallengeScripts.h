// The fixed content of every challenge of the four airports: the clearance as radio words and
// as text, and for a start challenge (odd level) where the aircraft model and the camera begin.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>
#include <vector>

struct StartPose {
    engine::Vec3 aircraft;       // world position of the aircraft model
    float heading;               // degrees about the vertical axis, as set (may lie outside 0..360)
    engine::Vec3 camera;         // world position of the viewpoint when the fly-in begins
    engine::Vec3 cameraRotation; // Euler angles of the viewpoint, degrees
};

struct ChallengeScript {
    std::vector<std::string_view> words; // radio words in speaking order, 5 to 20
    std::string_view text;               // the written clearance
    std::optional<StartPose> pose;       // start challenges only
};

// The script of `airport`'s `level` (1..20), or null for any other code or level.
const ChallengeScript* challengeScript(std::string_view airport, int level);
