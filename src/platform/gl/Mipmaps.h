// Mip levels made on the CPU: each level a 2 x 2 box average of the one above, down to 1 x 1,
// uploaded level by level. A software rasteriser makes them far faster this way than through
// glGenerateMipmap, which draws every level with a shader it first has to compile (some 70 ms for
// the first picture of a scene).
#pragma once

#include <GLES3/gl3.h>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The next smaller level of a `width` x `height` picture of `channels` bytes a pixel: half the
// size rounded down (at least 1); an odd last row or column is left out, as GL's levels do.
std::vector<uint8_t> halveLevel(std::span<const uint8_t> pixels, int width, int height, int channels);

// Uploads `pixels` (tightly packed) and all its smaller levels into the bound GL_TEXTURE_2D.
// `channels` is 4 (GL_RGBA8) or 1 (GL_R8).
void uploadMipmapped(std::span<const uint8_t> pixels, int width, int height, int channels);

} // namespace engine
