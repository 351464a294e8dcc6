// Compares an airport scene (content/scenes/CODE.json) with the layout it is made from, as the
// game loads it: every trigger zone of the layout is in the scene once, with its display name and
// kind, and a trigger box of the layout's place, size, heading and height band; no zone is in the
// scene that the layout lacks; every runway's pavement, building, parked aircraft, windsock,
// service road, vehicle, stop bar and wig-wag the layout places stands where it says. Each failure is one
// line naming the scene file and the position of the object, the airport and the thing.
#pragma once

#include "airport/AirportLayout.h"

#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> checkSceneAgainstLayout(const std::filesystem::path& contentDir,
                                                 const std::filesystem::path& assetDir,
                                                 const airport::AirportLayout& layout);
