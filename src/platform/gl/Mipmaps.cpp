/*
 * Shrinks a picture by halves on the CPU and hands each size to GL as soon as it is made. Each
 * level is computed from the one just uploaded, so only the latest has to be kept.
 */
#include "platform/gl/Mipmaps.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> halveLevel(std::span<const uint8_t> pixels, int width, int height, int channels) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    const auto c = static_cast<size_t>(channels);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * c);
    // Clamping matters once a side is down to 1: a 1 x 4 picture asks for column 1 and gets column
    // 0 again, instead of a pixel from the next row.
    const auto at = [&](int x, int y) {
        return pixels.data() + (static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                                static_cast<size_t>(std::min(x, width - 1))) *
                                   c;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t *a = at(2 * x, 2 * y), *b = at(2 * x + 1, 2 * y), *d = at(2 * x, 2 * y + 1),
                          *e = at(2 * x + 1, 2 * y + 1);
            uint8_t* o = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * c];
            // Adding 2 rounds to the nearest: 0, 0, 1, 1 give (2 + 2) / 4 = 1, where plain
            // division would give 0.
            for (size_t k = 0; k < c; ++k)
                o[k] = static_cast<uint8_t>((a[k] + b[k] + d[k] + e[k] + 2) / 4);
        }
    return out;
}

void uploadMipmapped(std::span<const uint8_t> pixels, int width, int height, int channels) {
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    // Rows come without padding; at GL's default alignment of 4 a one-channel row of 2 pixels
    // would be taken as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> level;
    for (GLint l = 1; width > 1 || height > 1; ++l) {
        level = halveLevel(l == 1 ? pixels : std::span<const uint8_t>(level), width, height, channels);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, l, internal, width, height, 0, format, GL_UNSIGNED_BYTE, level.data());
    }
}

} // namespace engine
