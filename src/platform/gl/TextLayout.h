// Lays out a text label in its rectangle: UTF-8, words wrapped at the rectangle's width, lines
// broken at '\n', kerning between letters, the label's alignment, and the simple rich-text tags
// <b>, <i> (drawn upright), <color=#rrggbb[aa]> or <color=name>. Positions are pixels from the
// rectangle's centre, y up; glyphs come from the atlas at the size the text is drawn.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "platform/gl/FontAtlas.h"

#include <string>
#include <vector>

namespace engine {

struct GlyphQuad {
    Vec2 min, max; // pixels from the box centre, y up
    Vec2 uvTopLeft, uvBottomRight;
    Color color;
};

struct TextStyle {
    bool bold = false;
    int pixelSize = 24;
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0}; // extent of the laid-out lines, pixels
    int lines = 0;
};

// `box` is the rectangle in pixels; a width of 0 or less never wraps.
TextBlock layoutText(FontAtlas& atlas, const std::string& text, const TextStyle& style, Vec2 box);

} // namespace engine
