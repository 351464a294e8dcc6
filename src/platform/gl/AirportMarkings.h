// The paint and the signs of an airport, built once from its layout as lists of triangles, one a
// layer: runway edge lines, dashed centre line, threshold bars and designators at each end;
// taxiway centre lines and edge lines (left out where they would run over other pavement); runway
// holding position markings, two solid and two dashed lines with the solid pair on the taxiway
// side; and the signs, red runway signs with white designators, black location signs with a
// yellow frame and yellow letters, yellow direction signs with black letters and arrows. Letters
// are glyphs of the atlas; plain paint carries kNoTexture as its coordinates. Sizes are those of
// real paint, about twice as bold, so that lines still read from a taxiing cockpit.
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

// What the markings are made of, in drawing order: the paint on the ground, the signs' bodies and
// legs, then on their faces the panels, the location signs' frames and the letters, each over the
// one before it (the faces are lit from inside after dark).
enum class MarkingLayer { Paint, SignBody, SignPanel, SignFrame, SignLetters, Count };
using MarkingLayers = std::array<std::vector<MarkingVertex>, static_cast<size_t>(MarkingLayer::Count)>;

// Positions are relative to the world point (origin.x, 0, origin.y): near it, the few millimetres
// between a sign's panel, frame and letters survive float rounding, which far from the world's
// origin (an airport at x = 34000) they would not.
MarkingLayers buildAirportMarkings(const airport::AirportLayout& layout, FontAtlas& atlas,
                                   Vec2 origin = {0, 0});

} // namespace engine
