// Plans the autopilot's path from an airport layout (content/airports/CODE.json): the shortest
// way along the taxiway and runway centre lines from where the aircraft stands to the centre of
// the challenge's finish zone, touching only zones the route allows (and, on the way, finish
// zones of other challenges, which the judgement ignores; the route's own finish only at the end).
#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LayoutBox {
    engine::Vec2 centre; // world x, z
    float length = 0;    // along the heading
    float width = 0;     // across it
    float heading = 0;   // compass degrees: 0 faces +z, 90 faces +x

    // Smallest distance from the point to the box (0 inside).
    float distance(engine::Vec2 p) const;
    // Smallest distance from the segment ab to the box (0 if they meet).
    float segmentDistance(engine::Vec2 a, engine::Vec2 b) const;
};

struct LayoutZone {
    std::string object;
    std::string kind; // "Taxiway", "Runway", "Finish", "FinishWithNoStop"
    LayoutBox box;
};

class LayoutPlanner {
public:
    // Reads the layout; a missing or malformed file gives nothing and sets `error`.
    static std::optional<LayoutPlanner> load(const std::filesystem::path& file, std::string& error);

    // Waypoints from `from` to the finish of (airport, level); empty when no clean way exists.
    std::vector<engine::Vec2> plan(const std::string& airport, int level, engine::Vec2 from) const;

    const std::vector<LayoutZone>& zones() const { return zones_; }
    // Height band of every zone box (world y, low and high).
    engine::Vec2 zoneBand() const { return band_; }

    // Half the size of the driven collider seen from above, plus a margin.
    static constexpr float kClearance = 1.5f;

private:
    std::vector<std::vector<engine::Vec2>> lines_; // centre lines of taxiways and runways
    std::vector<LayoutZone> zones_;
    engine::Vec2 band_{-1, 5};
};
