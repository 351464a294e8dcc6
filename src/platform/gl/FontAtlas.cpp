/*
 * Rasterises glyphs on demand, packs them on shelves in a square atlas and queues each one as a
 * patch of coverage. glyph() looks in the cache first; on a miss place() finds a cell,
 * stb_truetype draws into a new patch, and the measurements are cached. takePatches() empties the
 * queue, and atlasTexels() turns a patch into RGBA. reset() drops cache, queue and shelves
 * together, so UVs obtained earlier no longer hold once generation() has risen.
 */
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

// `info` keeps pointers into the bytes of `file`, so they must stay in place and unchanged as long
// as the font is used.
struct FontAtlas::Font {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
};

FontAtlas::FontAtlas(bool shadows) : shadows_(shadows) {
    reset();
}

// One pixel for every 22 of type size, rounded, and at least one: 10 gives 1, 33 gives 2, 44 gives
// 2.
int FontAtlas::shadowOffset(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) / 22.0f)));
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
            // The old fonts are already gone here, so failing on the regular face leaves loaded()
            // false.
            if (fonts_.empty()) {
                problem = "cannot read the font " + path.string();
                return false;
            }
            break; // no bold face: regular stands in
        }
        fonts_.push_back(std::move(font));
    }
    // Cached glyphs are keyed by face, size and codepoint only, so those of the previous fonts
    // would otherwise be returned for the new ones.
    reset();
    return true;
}

// Needs at least one font, which the callers check with loaded(). With only the regular face, Bold
// gives min(1, 0) = 0.
const FontAtlas::Font& FontAtlas::font(FontFace face) const {
    return *fonts_[std::min(static_cast<size_t>(face), fonts_.size() - 1)];
}

void FontAtlas::reset() {
    glyphs_.clear();
    patches_.clear();
    // The white block is the first patch after every start. Patches not yet taken are dropped,
    // since their places belong to the old layout.
    patches_.push_back({0, 0, kWhiteBlock, kWhiteBlock,
                        std::vector<uint8_t>(static_cast<size_t>(kWhiteBlock) * kWhiteBlock, 255)});
    restarted_ = true;
    // The first shelf starts right of the white block, at x = 5, and counts the block's height, so
    // the next shelf begins below it.
    shelfX_ = kWhiteBlock + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
    ++generation_;
}

bool FontAtlas::place(int w, int h, int& x, int& y) {
    // Tested before the shelf moves: a cell that passes is sure to fit the width of a fresh shelf.
    if (w + kPadding > kSize || h + kPadding > kSize)
        return false;
    // With shelfX_ at 1000, a cell 30 wide needs 1031 > 1024 and opens a new shelf; after a shelf
    // 20 high that one lies 21 lower.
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
    // The returned reference points into the map: adding other glyphs leaves it valid, a reset
    // does not.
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
    // The box is relative to the pen on the baseline with y down, so y0 is negative for a letter
    // that rises above it.
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.advance = static_cast<float>(advance) * scale;
    const int bitmapW = x1 - x0, bitmapH = y1 - y0;
    // A blank such as the space skips the atlas but is still cached with its advance.
    if (bitmapW > 0 && bitmapH > 0) {
        // the glyph's cell leaves room right and below for its shadow
        const int shadow = shadows_ ? shadowOffset(pixelSize) : 0;
        const int w = bitmapW + shadow, h = bitmapH + shadow;
        int x = 0, y = 0;
        if (!place(w, h, x, y)) {
            reset(); // full: start over; what this frame already laid out is laid out again
            // Too large even for an empty atlas: cached with its advance and no size, so asking
            // again does not reset the atlas each time.
            if (!place(w, h, x, y))
                return glyphs_[key] = g;
        }
        AtlasPatch patch{
            x, y, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h)), shadow};
        // The row stride is the cell's width w, not bitmapW, so the strip kept for the shadow
        // retains the vector's zeros.
        stbtt_MakeCodepointBitmap(&f.info, patch.coverage.data(), bitmapW, bitmapH, w, scale, scale,
                                  static_cast<int>(codepoint));
        patches_.push_back(std::move(patch));
        // UVs and size span the whole cell, shadow room included, which keeps one texel to a
        // pixel.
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

std::vector<uint8_t> atlasTexels(const AtlasPatch& patch) {
    std::vector<uint8_t> rgba(patch.coverage.size() * 4, 255);
    const int o = patch.shadow;
    for (int y = 0; y < patch.h; ++y)
        for (int x = 0; x < patch.w; ++x) {
            // Green reads the coverage `o` texels up and left. For w = 12 and o = 2, texel (5, 3)
            // is i = 41 and reads 41 - 26 = 15, which is (3, 1). Without the x >= o test the read
            // would wrap into the row above.
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(patch.w) + static_cast<size_t>(x);
            rgba[i * 4 + 3] = patch.coverage[i];
            if (o > 0)
                rgba[i * 4 + 1] =
                    x >= o && y >= o ? patch.coverage[i - static_cast<size_t>(o * patch.w + o)] : 0;
        }
    return rgba;
}

std::vector<AtlasPatch> FontAtlas::takePatches(bool& restarted) {
    restarted = restarted_;
    restarted_ = false;
    // Moving leaves patches_ empty, so the next call returns only newer patches.
    return std::move(patches_);
}

std::vector<uint8_t> FontAtlas::image(const std::vector<AtlasPatch>& patches) {
    // Texels outside the patches, the padding among them, stay zero in all four channels.
    std::vector<uint8_t> image(static_cast<size_t>(kSize) * kSize * 4, 0);
    for (const AtlasPatch& p : patches) {
        const std::vector<uint8_t> texels = atlasTexels(p);
        for (int row = 0; row < p.h; ++row)
            std::copy_n(&texels[static_cast<size_t>(row) * static_cast<size_t>(p.w) * 4], p.w * 4,
                        &image[(static_cast<size_t>(p.y + row) * kSize + static_cast<size_t>(p.x)) * 4]);
    }
    return image;
}

} // namespace engine
