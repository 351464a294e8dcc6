// Glyphs of DejaVu Sans (regular and bold) rasterised with stb_truetype on first use, at the
// pixel size they are drawn at, and packed in shelves into an atlas of coverage. A small fully
// covered block in the corner serves plain rectangles, so pictures without a sprite and text share
// one texture. The atlas keeps no picture of itself: each new glyph is handed out once, as a patch
// for the renderer's texture. When the atlas is full it starts over (generation rises).
//
// An atlas made with shadows gives each glyph's cell room for a drop shadow below and to the
// right, and its texels carry the shadow beside the glyph: a shadowed letter is one quad, one
// texture read and one blend rather than two of each.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

enum class FontFace { Regular = 0, Bold = 1 };

// The font files of the two faces, found by the platform; an empty path where it found none.
struct FontFiles {
    std::filesystem::path regular, bold;
};

struct Glyph {
    Vec2 uvMin{0, 0}, uvMax{0, 0}; // uvMin at the glyph's top left
    Vec2 offset{0, 0};             // top left of the bitmap from the pen, pixels, y down
    Vec2 size{0, 0};               // bitmap size in pixels (0 for blanks)
    float advance = 0;             // pixels
};

// A rectangle of the atlas to write: coverage 0..255, row by row from the top; `shadow` is the
// offset of the glyph's shadow in texels (0 without).
struct AtlasPatch {
    int x, y, w, h;
    std::vector<uint8_t> coverage;
    int shadow = 0;
};

// A patch as the textures hold it, RGBA (a software rasteriser samples RGBA8 on its fast path, a
// single channel a good deal slower): the glyph's coverage in alpha, its shadow's in green, white
// elsewhere.
std::vector<uint8_t> atlasTexels(const AtlasPatch& patch);

struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0; // pixels; descent negative
    float lineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
public:
    static constexpr int kSize = 1024;

    explicit FontAtlas(bool shadows = false);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the font files; a missing bold face falls back to the regular one.
    bool load(const std::filesystem::path& regular, const std::filesystem::path& bold, std::string& problem);
    bool loaded() const { return !fonts_.empty(); }
    // Forgets every glyph: the atlas starts over.
    void clear() { reset(); }

    const Glyph& glyph(FontFace face, int pixelSize, uint32_t codepoint);
    float kerning(FontFace face, int pixelSize, uint32_t left, uint32_t right) const;
    FontMetrics metrics(FontFace face, int pixelSize) const;

    // The patches made since the last call; `restarted` when the atlas started over before them
    // (everything written before is gone: clear the texture first).
    std::vector<AtlasPatch> takePatches(bool& restarted);
    // The whole kSize x kSize atlas, as atlasTexels gives it, that `patches` (all of them since a
    // start) make.
    static std::vector<uint8_t> image(const std::vector<AtlasPatch>& patches);
    // How far a glyph's shadow falls, right and down, in pixels.
    static int shadowOffset(int pixelSize);
    uint64_t generation() const { return generation_; }
    Vec2 whiteUv() const { return {1.5f / kSize, 1.5f / kSize}; }

private:
    struct Font;
    const Font& font(FontFace face) const;
    bool place(int w, int h, int& x, int& y);
    void reset();

    std::vector<std::unique_ptr<Font>> fonts_;
    std::map<std::tuple<int, int, uint32_t>, Glyph> glyphs_;
    bool shadows_;
    std::vector<AtlasPatch> patches_;
    bool restarted_ = true;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t generation_ = 1;
};

} // namespace engine
