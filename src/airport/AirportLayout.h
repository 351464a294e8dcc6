// An airport layout (content/airports/CODE.json; content/airports/README.md describes the
// format) as plain data: the permitted area, the map transforms, the pavement, the trigger zones,
// the hold-short lines, the signs and wig-wags, and what stands beside the pavement: buildings,
// parked aircraft, windsocks, service roads and their vehicles. One reader for the renderer, the asset tool's
// maps, the autopilot's planner and the content check.
//
// World x east, z north; positions are [x, z] pairs; a heading is a compass heading (0 faces +z,
// 90 faces +x). A hold-short marking is centred on its point; its heading is the way an aircraft
// taxis towards the runway. A sign's heading is the way its face looks, towards the aircraft that
// reads it.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace airport {

using engine::Vec2;

// The paint a runway gets; a layout that lists none gets all of it.
struct RunwayMarkings {
    bool threshold = true, designation = true, centreline = true, edge = true, aimingPoint = true,
         touchdownZone = true;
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

// An oriented box on the ground, reaching through the layout's zone band in height.
struct LayoutBox {
    Vec2 centre{0, 0};
    float length = 0;  // along the heading
    float width = 0;   // across it
    float heading = 0; // compass degrees
};

struct LayoutZone {
    std::string object;  // the scene object the route checker looks up
    std::string kind;    // "Taxiway", "Runway", "Finish" or "FinishWithNoStop"
    std::string display; // the name in the supervisor's messages
    LayoutBox box;
};

struct LayoutHoldShort {
    Vec2 at{0, 0};
    float heading = 0;
    float width = 18;
    std::string runway;
};

// A holding position marking is centred on its point: two solid lines on the taxiway side, two
// dashed ones towards the runway, each 0.3 wide with 0.3 between them.
inline constexpr float kHoldMarkingDepth = 2.1f;

// An intermediate holding position: a single dashed line across a taxiway where an aircraft told
// to hold short of the crossing taxiway stops with its nose short of it; `at` is the line's edge
// towards that taxiway, `heading` the way the aircraft taxies towards it. Its finish ends the
// nose's length short of the line.
struct LayoutTaxiwayHold {
    Vec2 at{0, 0};
    float heading = 0;
    float width = 18;
    std::string taxiway; // the taxiway held short of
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

// A runway guard light (wig-wag): its lamps look along `heading`, at the aircraft approaching.
struct LayoutGuardLight {
    Vec2 at{0, 0};
    float heading = 0;
};

enum class BuildingKind { Terminal, Hangar, Service, Fuel, Tower };

// A building whose front looks along `heading`; size: width across the front, depth, height.
struct LayoutBuilding {
    BuildingKind kind = BuildingKind::Service;
    std::string name;
    Vec2 at{0, 0};
    float heading = 0;
    engine::Vec3 size{12, 12, 45}; // a tower's when none is given
    int gates = 0;                 // a terminal's jet bridges, along its front
};

// How far a terminal's jet bridges reach out in front of it.
inline constexpr float kGateReach = 18;

enum class AircraftType { Airliner, Light };

struct LayoutParkedAircraft {
    AircraftType type = AircraftType::Light;
    Vec2 at{0, 0};
    float heading = 0; // the way its nose points
};

struct LayoutWindsock {
    Vec2 at{0, 0};
    float heading = 0; // the way it blows
};

struct LayoutServiceRoad {
    std::string name;
    float width = 7;
    std::vector<Vec2> centreline; // a loop when the last point equals the first
};

enum class VehicleKind { Van, FuelTruck, Tug };

struct LayoutVehicle {
    VehicleKind kind = VehicleKind::Van;
    size_t road = 0; // index into serviceRoads
    float speed = 6; // units a second
    float start = 0; // where it starts, a share of the road's length
};

// Marker formula of a map: picture pixel x = (X - origin.x) / unitsPerPixel.x, and pixels up from
// the top edge = (Z - origin.y) / unitsPerPixel.y (negative below it).
struct MapTransform {
    Vec2 origin{0, 0};
    Vec2 unitsPerPixel{1, 1};
};

// What a layout leaves out is empty, or the default given here.
struct AirportLayout {
    std::string airport;
    std::optional<Vec2> centre;       // of the permitted area
    std::optional<float> maxDistance; // its radius
    // Degrees east of true north that a compass points at the airport (west negative): a magnetic
    // heading is the true heading less it, and the runways are numbered by their magnetic headings.
    float magneticVariation = 0;
    MapTransform smallMap, largeMap;
    Vec2 zoneBand{-1, 5}; // world heights of every zone box: bottom, top
    std::vector<LayoutRunway> runways;
    std::vector<LayoutTaxiway> taxiways;
    std::vector<LayoutApron> aprons;
    std::vector<LayoutZone> zones;
    std::vector<LayoutHoldShort> holdShortLines;
    std::vector<LayoutTaxiwayHold> taxiwayHolds;
    std::vector<LayoutSign> signs;
    std::vector<LayoutGuardLight> guardLights;
    std::vector<LayoutBuilding> buildings;
    std::vector<LayoutParkedAircraft> parkedAircraft;
    std::vector<LayoutWindsock> windsocks;
    std::vector<LayoutServiceRoad> serviceRoads;
    std::vector<LayoutVehicle> vehicles;
};

// The ground a thing takes up, seen from above: a building with its jet bridges, a parked
// aircraft's wings and length, a windsock's sweep.
LayoutBox footprint(const LayoutBuilding& building);
// The kind as the layout writes it ("terminal").
const char* buildingKindName(BuildingKind kind);
LayoutBox footprint(const LayoutParkedAircraft& aircraft);
LayoutBox footprint(const LayoutWindsock& windsock);

// Reads a layout whole. When it cannot: nothing, and `error` naming the file, the line and column,
// the key and the problem ("CYBW.json:12:5: runways[0].width: must be a number").
std::optional<AirportLayout> readAirportLayout(const std::filesystem::path& file, std::string& error);
// The same for a text, shown in messages as `fileName`.
std::optional<AirportLayout> parseAirportLayout(const std::string& text, const std::string& fileName,
                                                std::string& error);

// Whether the point lies inside the closed outline (an apron's).
bool insideOutline(const std::vector<Vec2>& outline, Vec2 p);

// Compass heading helpers on the ground plane (x, z).
Vec2 headingDirection(float degrees);
Vec2 rightOf(Vec2 direction);
// Where an aircraft taxiing towards the runway meets the marking: the outer edge of its solid
// lines, on the centre line. No part of the aircraft may pass it without a clearance.
Vec2 holdingLine(const LayoutHoldShort& hold);

// What a sign says for a taxiway, its designator: "Alpha" reads "A", "Charlie 4" "C4" (the
// spelling alphabet's word, any case, and a number); empty for a name that is none ("apron 1").
std::string taxiwayDesignator(std::string_view name);

} // namespace airport
