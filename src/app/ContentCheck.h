// Checks the game's content as a whole: the settings of the app are sound, every scene loads with
// every reference resolved, each
// airport has its scene with a flow controller that plays it, and for each airport its layout
// agrees with the zone registry, the route tables and the challenge scripts.
// Each failure is one line naming the airport, level and zone (or the scene file and position).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr std::array<const char*, 4> kAirportCodes = {"CYBW", "CYXX", "CYPK", "CYYJ"};

// The airport's layout against the zone registry, the route tables and the challenge scripts, its
// scenery against the challenges' ways, and its scene against the layout.
std::vector<std::string> checkAirport(const std::filesystem::path& contentDir,
                                      const std::filesystem::path& assetDir, const std::string& airport);
// The settings of the app: readable, with store ids and a promoted app's page the store links accept.
std::vector<std::string> checkSettings(const std::filesystem::path& contentDir);
std::vector<std::string> checkScenes(const std::filesystem::path& contentDir,
                                     const std::filesystem::path& assetDir);
