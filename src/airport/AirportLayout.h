// What the renderer and the map pictures need of an airport layout (content/airports/CODE.json):
// runways, taxiway centre lines, aprons, hold-short lines, signs and the map transforms. World
// x east, z north; positions are [x, z] pairs; a heading is a compass heading (0 faces +z, 90
// faces +x). A hold-short marking is centred on its point; its heading is the way an aircraft
// taxis towards the runway. A sign's heading is the way its face looks, towards the aircraft that
// reads it. content/airports/README.md describes the whole format.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The paint a runway gets; a layout that lists none gets all of it.
struct RunwayMarkings {
    bool threshold = true, designation = true, centreline = true, edge = true, aimingPoint = true;
};

struct LayoutRunway {
    std::string name;         // "08-26"
    std::array<Vec2, 2> ends; // threshold of designators[0], then of designators[1]
    std::array<std::string, 2> designators;
    float width = 45;
    RunwayMarkings markings;
};

struct LayoutTaxiway {
    std::string name;
    float width = 18;
    std::vector<Vec2> centreline;
};

struct LayoutApron {
    std::string name;
    std::vector<Vec2> outline;
};

struct LayoutHoldShort {
    Vec2 at{0, 0};
    float heading = 0;
    float width = 18;
    std::string runway;
};

enum class SignKind { Runway, Location, Direction }; // Runway: the mandatory runway holding position sign
enum class SignArrow { None, Left, Right, Up, UpLeft, UpRight };

struct LayoutSignPanel {
    SignKind kind = SignKind::Location;
    std::string text;
    SignArrow arrow = SignArrow::None;
};

struct LayoutSign {
    Vec2 at{0, 0};
    float heading = 0;
    std::vector<LayoutSignPanel> panels; // left to right as the reader sees them
};

// Marker formula of a map: picture pixel x = (X - origin.x) / unitsPerPixel.x, and pixels up from
// the top edge = (Z - origin.y) / unitsPerPixel.y (negative below it).
struct MapTransform {
    Vec2 origin{0, 0};
    Vec2 unitsPerPixel{1, 1};
};

struct AirportLayout {
    std::string airport;
    std::vector<LayoutRunway> runways;
    std::vector<LayoutTaxiway> taxiways;
    std::vector<LayoutApron> aprons;
    std::vector<LayoutHoldShort> holdShortLines;
    std::vector<LayoutSign> signs;
    MapTransform smallMap, largeMap;
};

// Reads a layout; nothing, and `error` naming the file and what is wrong, when it cannot.
std::optional<AirportLayout> readAirportLayout(const std::filesystem::path& file, std::string& error);
std::optional<AirportLayout> parseAirportLayout(const std::string& text, const std::string& fileName,
                                                std::string& error);

// Compass heading helpers on the ground plane (x, z).
Vec2 headingDirection(float degrees);
Vec2 rightOf(Vec2 direction);

} // namespace engine
