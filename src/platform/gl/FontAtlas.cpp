#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace engine {

namespace {
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4; // the top left corner, kept white
} // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
};

FontAtlas::FontAtlas() {
    reset();
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                     std::string& problem) {
    fonts_.clear();
    for (const auto& path : {regular, bold}) {
        auto font = std::make_unique<Font>();
        std::ifstream in(path, std::ios::binary);
        font->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (font->file.empty() || !stbtt_InitFont(&font->info, font->file.data(),
                                                  stbtt_GetFontOffsetForIndex(font->file.data(), 0))) {
            if (fonts_.empty()) {
                problem = "cannot read the font " + path.string();
                return false;
            }
            break; // no bold face: regular stands in
        }
        fonts_.push_back(std::move(font));
    }
    reset();
    return true;
}

const FontAtlas::Font& FontAtlas::font(FontFace face) const {
    return *fonts_[std::min(static_cast<size_t>(face), fonts_.size() - 1)];
}

void FontAtlas::reset() {
    glyphs_.clear();
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        std::fill_n(&pixels_[static_cast<size_t>(y) * kSize * 4], kWhiteBlock * 4, uint8_t{255});
    shelfX_ = kWhiteBlock + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    dirtyFirst_ = 0;
    dirtyLast_ = kSize;
    ++generation_;
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
    if (w + kPadding > kSize || h + kPadding > kSize)
        return false;
    if (shelfX_ + w + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize)
        return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph& FontAtlas::glyph(FontFace face, int pixelSize, uint32_t codepoint) {
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    static const Glyph none;
    if (!loaded())
        return none;
    const Font& f = font(face);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.advance = static_cast<float>(advance) * scale;
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (!place(w, h, x, y)) {
            reset(); // full: start over; what this frame already laid out is laid out again
            if (!place(w, h, x, y))
                return glyphs_[key] = g;
        }
        std::vector<unsigned char> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeCodepointBitmap(&f.info, coverage.data(), w, h, w, scale, scale,
                                  static_cast<int>(codepoint));
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                uint8_t* p =
                    &pixels_[(static_cast<size_t>(y + row) * kSize + static_cast<size_t>(x + col)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = coverage[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
            }
        dirtyFirst_ = std::min(dirtyFirst_, y);
        dirtyLast_ = std::max(dirtyLast_, y + h);
        g.uvMin = {static_cast<float>(x) / kSize, static_cast<float>(y) / kSize};
        g.uvMax = {static_cast<float>(x + w) / kSize, static_cast<float>(y + h) / kSize};
        g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    return glyphs_[key] = g;
}

float FontAtlas::kerning(FontFace face, int pixelSize, uint32_t left, uint32_t right) const {
    if (!loaded())
        return 0;
    const Font& f = font(face);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left), static_cast<int>(right))) *
           scale;
}

FontMetrics FontAtlas::metrics(FontFace face, int pixelSize) const {
    if (!loaded())
        return {};
    const Font& f = font(face);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(gap) * scale};
}

bool FontAtlas::takeDirtyRows(int& first, int& last) {
    if (dirtyFirst_ >= dirtyLast_)
        return false;
    first = dirtyFirst_;
    last = dirtyLast_;
    dirtyFirst_ = kSize;
    dirtyLast_ = 0;
    return true;
}

} // namespace engine
