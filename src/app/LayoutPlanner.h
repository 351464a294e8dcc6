// Plans the autopilot's path from an airport layout (content/airports/CODE.json): the shortest
// way along the taxiway and runway centre lines from where the aircraft stands to the centre of
// the challenge's finish zone, the nose touching only zones the route allows (and, on the way, finish
// zones of other challenges, which the judgement ignores; the route's own finish only at the end).
//
// The network (the centre lines cut where they cross or touch, and the zones near each piece) is
// built once, with a grid over the pieces, so its cost grows with the size of the layout, not its
// square; a plan only joins the start and the goal to it and searches it.
#pragma once

#include "airport/AirportLayout.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Smallest distance from the point to the zone box seen from above (0 inside).
float boxDistance(const airport::LayoutBox& box, engine::Vec2 p);
// Smallest distance from the segment ab to the zone box seen from above (0 if they meet).
float boxSegmentDistance(const airport::LayoutBox& box, engine::Vec2 a, engine::Vec2 b);
// Whether two boxes overlap, seen from above (touching is not overlapping).
bool boxesOverlap(const airport::LayoutBox& a, const airport::LayoutBox& b);

class LayoutPlanner {
public:
    explicit LayoutPlanner(airport::AirportLayout layout);
    // Reads the layout; a missing or malformed file gives nothing and sets `error`.
    static std::optional<LayoutPlanner> load(const std::filesystem::path& file, std::string& error);

    // Waypoints from `from` to the finish of (airport, level); empty when no clean way exists.
    // `from` is where the viewpoint stands; the nose, which the zones judge, runs kNoseAhead before
    // it and swings round it as the aircraft turns on the spot (from `fromHeading`, when known).
    std::vector<engine::Vec2> plan(const std::string& airport, int level, engine::Vec2 from,
                                   std::optional<float> fromHeading = std::nullopt) const;

    const airport::AirportLayout& layout() const { return layout_; }
    const std::vector<airport::LayoutZone>& zones() const { return layout_.zones; }
    // Height band of every zone box (world y, low and high).
    engine::Vec2 zoneBand() const { return layout_.zoneBand; }

    // The driven collider (content/prefabs/camera-rig.json) spans the nose: its centre lies
    // kNoseAhead before the viewpoint, its front kNoseFront; kClearance is half its size seen
    // from above, plus a margin.
    static constexpr float kNoseAhead = 3.35f;
    static constexpr float kNoseFront = 4.35f;
    static constexpr float kClearance = 1.5f;

private:
    struct Piece {
        engine::Vec2 a, b;
        std::vector<size_t> nearZones; // zones the nose may touch on the piece
    };
    void buildNetwork();

    airport::AirportLayout layout_;
    std::vector<Piece> network_;
};
