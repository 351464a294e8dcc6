// The route of every challenge: the zones its clearance allows, in the order they are added, and
// the zone where it ends. Zones are named by their scene object names (see ZoneRegistry.h).
#pragma once

#include <string_view>
#include <vector>

struct Route {
    std::vector<std::string_view> allowed;
    std::string_view finish;
};

// The route of `airport`'s `level` (1..20), or null for any other code or level.
const Route* routeOf(std::string_view airport, int level);
