/*
 * Turns a marked-up UTF-8 string into coloured glyph quads, in pixels from the box centre. The
 * text first becomes a flat list of letters, each carrying its own weight and colour, with the
 * tags already consumed. Wrapping then cuts that list into index ranges, and a last pass aligns
 * each range and places its glyphs. Measuring and placing share one advance function, so the width
 * a line was wrapped at is the width it is drawn at.
 */
#include "platform/gl/TextLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

struct Letter {
    uint32_t codepoint;
    bool bold;
    Color color;
};

// Decodes the character at `i` and moves `i` past it. A malformed or cut-off sequence gives U+FFFD
// and moves `i` by one byte, so a caller's loop makes progress on any input. Example: C3 A9 has
// one extra byte; C3 leaves 3, and (3 << 6) | 0x29 is 0xE9, é.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
    const uint32_t b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The longer the sequence, the fewer payload bits its first byte has: the mask is 0x1F, 0x0F
    // or 0x07 for one, two or three extra bytes.
    uint32_t cp = extra == 0 ? b0 : b0 & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const uint32_t b = byte(i + static_cast<size_t>(k));
        // Just the first byte is given up, so an ordinary letter after a stray lead byte is still
        // read.
        if ((b >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Accepts a lower-case name from the table, #rrggbb or #rrggbbaa; `out` is written only on
// success. Example: #ff8000 gives 1, 128 / 255 = 0.502, 0 and alpha 1.
bool parseColor(std::string_view value, Color& out) {
    static constexpr std::array<std::pair<std::string_view, Color>, 9> named = {{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"lime", {0, 1, 0, 1}},
    }};
    for (auto& [name, c] : named)
        if (value == name) {
            out = c;
            return true;
        }
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9))
        return false;
    std::array<float, 4> channels = {1, 1, 1, 1};
    // `k` counts hex digits and `k + 1` steps over the '#': 0, 2, 4 for seven characters, and 6 as
    // well for nine. With seven, alpha keeps its 1.
    for (size_t k = 0; k + 1 < value.size(); k += 2) {
        unsigned v = 0;
        for (char ch : value.substr(k + 1, 2)) {
            const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                              : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                              : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                           : -1;
            if (digit < 0)
                return false;
            v = v * 16 + static_cast<unsigned>(digit);
        }
        channels[k / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Reads a tag at `i` ('<'); true and `i` past it when it is one of the known tags.
bool readTag(std::string_view s, size_t& i, bool& bold, std::vector<Color>& colors, const Color& base) {
    const size_t close = s.find('>', i);
    // After a false return the caller reads '<' as a letter, so an unclosed or unknown tag shows
    // up as plain text.
    if (close == std::string_view::npos)
        return false;
    const std::string_view tag = s.substr(i + 1, close - i - 1);
    // Bold is a flag and does not nest, while colours are a stack. The label's own colour stays at
    // the bottom, so the stack is never empty and a surplus </color> is shown as text.
    if (tag == "b")
        bold = true;
    else if (tag == "/b")
        bold = false;
    else if (tag == "i" || tag == "/i")
        ;
    else if (tag == "/color" && colors.size() > 1)
        colors.pop_back();
    else if (tag.rfind("color=", 0) == 0) {
        Color c;
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        if (!parseColor(value, c))
            return false;
        // A faded label fades its coloured words too: alpha 0.8 in the tag under a label at 0.5
        // gives 0.4.
        c.a *= base.a;
        colors.push_back(c);
    } else
        return false;
    i = close + 1;
    return true;
}

std::vector<Letter> letters(const std::string& text, const TextStyle& style) {
    std::vector<Letter> out;
    bool bold = style.bold;
    std::vector<Color> colors{style.color};
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<' && readTag(text, i, bold, colors, style.color))
            continue;
        const uint32_t cp = decodeUtf8(text, i);
        // Dropped so that "\r\n" breaks the line once and leaves no stray glyph.
        if (cp != '\r')
            out.push_back({cp, bold, colors.back()});
    }
    return out;
}

struct Line {
    size_t begin, end; // letters [begin, end)
    // Sum of the advances, trailing blanks included, but without the space a wrap broke at.
    float width;
};

} // namespace

TextBlock layoutText(FontAtlas& atlas, const std::string& text, const TextStyle& style, Vec2 box) {
    TextBlock block;
    const int px = std::max(1, style.pixelSize);
    const std::vector<Letter> ls = letters(text, style);
    auto face = [](const Letter& l) { return l.bold ? FontFace::Bold : FontFace::Regular; };
    // Distance from letter k to the next: its own advance plus the kerning of the pair, looked up
    // in letter k's face.
    auto advance = [&](size_t k) {
        float a = atlas.glyph(face(ls[k]), px, ls[k].codepoint).advance;
        if (k + 1 < ls.size())
            a += atlas.kerning(face(ls[k]), px, ls[k].codepoint, ls[k + 1].codepoint);
        return a;
    };

    // Greedy wrap at spaces; a word wider than the box keeps a line of its own.
    std::vector<Line> lines;
    // SIZE_MAX means the current line has no space to break at yet.
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float width = 0, widthAtSpace = 0;
    // Runs one step past the last letter so that the same branch closes the final line; an empty
    // text therefore gives one empty line.
    for (size_t k = 0; k <= ls.size(); ++k) {
        if (k == ls.size() || ls[k].codepoint == '\n') {
            lines.push_back({lineStart, k, width});
            lineStart = k + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (ls[k].codepoint == ' ') {
            lastSpace = k;
            widthAtSpace = width;
        }
        const float a = advance(k);
        // A space never starts a new line itself. Example with advances of 10 and a box 45 wide,
        // "ab cdef": at 'd' the width would be 50, so "ab" closes with width 20 and the next line
        // starts at 'c'.
        if (box.x > 0 && width + a > box.x && lastSpace != SIZE_MAX && ls[k].codepoint != ' ') {
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            lastSpace = SIZE_MAX;
            width = 0;
            // Measures again the letters carried over to the new line; letter k itself is added
            // below.
            for (size_t j = lineStart; j < k; ++j)
                width += advance(j);
        }
        width += a;
    }

    // Line spacing comes from the regular face, so bold words do not change it.
    const FontMetrics m = atlas.metrics(FontFace::Regular, px);
    const float lineHeight = std::round(m.lineHeight());
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const auto anchor = static_cast<int>(style.alignment);
    const int row = anchor / 3, column = anchor % 3; // upper, middle, lower; left, centre, right
    // Height of the block's top edge. A 40 pixel block in a box 100 high starts at 50, 20 or -10
    // for upper, middle and lower.
    float top = row == 0 ? box.y * 0.5f : row == 1 ? blockHeight * 0.5f : -box.y * 0.5f + blockHeight;
    top = std::round(top);

    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // trailing blanks take no room when aligning
        float w = line.width;
        for (size_t k = line.end; k > line.begin && ls[k - 1].codepoint == ' ';)
            w -= advance(--k);
        float pen = column == 0 ? -box.x * 0.5f : column == 1 ? -w * 0.5f : box.x * 0.5f - w;
        // Lines start on whole pixels, which keeps the glyph bitmaps from being smeared between
        // two columns.
        pen = std::round(pen);
        const float baseline = top - m.ascent - lineHeight * static_cast<float>(n);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph g = atlas.glyph(face(ls[k]), px, ls[k].codepoint);
            // A blank has no picture, but still moves the pen below.
            if (g.size.x > 0) {
                const Vec2 topLeft(pen + g.offset.x, std::round(baseline) - g.offset.y);
                block.quads.push_back({{topLeft.x, topLeft.y - g.size.y},
                                       {topLeft.x + g.size.x, topLeft.y},
                                       g.uvMin,
                                       g.uvMax,
                                       ls[k].color});
            }
            pen += advance(k);
        }
        block.size.x = std::max(block.size.x, w);
    }
    block.size.y = blockHeight;
    block.lines = static_cast<int>(lines.size());
    return block;
}

} // namespace engine
