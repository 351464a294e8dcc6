// Checks the game's content as a whole: every scene loads with every reference resolved, and for
// each airport its layout agrees with the zone registry, the route tables and the challenge scripts.
// Each failure is one line naming the airport, level and zone (or the scene file).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> checkAirport(const std::filesystem::path& contentDir, const std::string& airport);
std::vector<std::string> checkScenes(const std::filesystem::path& contentDir,
                                     const std::filesystem::path& assetDir);
