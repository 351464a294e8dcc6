// The pictures on the airport buildings' walls: a terminal's glass front, office windows, a hangar
// door, corrugated cladding, a service building's doors and the gate numbers; the walls with windows
// also as they look after dark, lit from inside. Each repeats across
// its wall (the scene's material scales it to the wall), so each is one bay of its wall, opaque.
#pragma once

#include "Sprites.h"

namespace assets {

// Bump when a building picture changes: all of them are remade.
inline constexpr std::string_view buildingDrawingVersion = "2";

extern const std::array<Sprite, 9> buildingPictures;

} // namespace assets
