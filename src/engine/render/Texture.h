// A picture in memory: RGBA8 pixels, row 0 at the bottom. Loaded from a PNG resource or made at
// run time (setPixel, then apply() so the renderer uploads the change).
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    void setPixel(int x, int y, const Color& c);
    Color pixel(int x, int y) const;
    void setPixels(std::vector<uint8_t> rgba);
    // Marks the pixels as changed for the renderer.
    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;

private:
    int width_, height_;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

// A PNG (or any image stb_image reads) as a texture; null and `problem` set otherwise.
std::shared_ptr<const Texture> decodeImageFile(const std::filesystem::path& file, const std::string& name,
                                               std::string& problem);

} // namespace engine
