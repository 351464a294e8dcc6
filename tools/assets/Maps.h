// The small and the large airport map of each airport, drawn from its layout with the transform
// of the map marker's formula, so that the marker, placed by that formula from the aircraft's
// position, sits on the taxiway the aircraft is on. North is up. The small map is seen at a
// fifth of its size, so its lines and names are drawn much bolder.
#pragma once

#include "AssetJob.h"

#include <cairo.h>
#include <string_view>

namespace airport {
struct AirportLayout;
struct MapTransform;
} // namespace airport

namespace assets {

// Bump when the map drawing changes: every map is remade.
inline constexpr std::string_view mapDrawingVersion = "2";
// The size of the HUD's map picture element, in its reference pixels.
inline constexpr int mapWidth = 1100;
inline constexpr int mapHeight = 1000;

enum class MapSize { small, large };

void drawAirportMap(cairo_t* cr, const airport::AirportLayout& layout, const airport::MapTransform& transform,
                    MapSize size);

// "maps/CODE-small.png" and "maps/CODE-large.png" for every layout in content/airports.
void addMapJobs(std::vector<AssetJob>& jobs, const ToolOptions& options);

} // namespace assets
