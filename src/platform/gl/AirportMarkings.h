// The paint and the signs of an airport, built once from its layout as one list of triangles:
// runway edge lines, dashed centre line, threshold bars and designators at each end; taxiway
// centre lines and edge lines (left out where they would run over other pavement); runway
// holding position markings, two solid and two dashed lines with the solid pair on the taxiway
// side; and the signs, red runway signs with white designators, black location signs with
// yellow letters, yellow direction signs with black letters and arrows. Letters are glyphs of
// the atlas; plain paint carries kNoTexture as its coordinates, so one draw call does it all. Sizes are
// those of real paint, about twice as bold, so that lines still read from a taxiing cockpit.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace airport {
struct AirportLayout;
}

namespace engine {

class FontAtlas;

struct MarkingVertex {
    Vec3 position;
    Vec2 uv;
    std::array<uint8_t, 4> color;
};

inline constexpr int kMarkingGlyphPixels = 96; // glyphs are rasterised at this size, then scaled
inline constexpr Vec2 kNoTexture{-1, -1};

// Positions are relative to the world point (origin.x, 0, origin.y): near it, the few millimetres
// between a sign's panel, frame and letters survive float rounding, which far from the world's
// origin (an airport at x = 34000) they would not.
std::vector<MarkingVertex> buildAirportMarkings(const airport::AirportLayout& layout, FontAtlas& atlas,
                                                Vec2 origin = {0, 0});

} // namespace engine
