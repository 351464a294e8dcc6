// A picture in memory: RGBA8 pixels, row 0 at the bottom. Made at run time (setPixel, then
// apply() so the renderer uploads the change) or read from a PNG resource. A picture file costs
// only its size until its pixels are first asked for (a picture parked off screen is never
// decoded), and its pixels can be let go once the renderer holds them: they are read again when
// asked for again.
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
    // Decodes a picture file on first use; a file that no longer decodes logs an error once and
    // reads as transparent.
    const std::vector<uint8_t>& pixels() const;
    // For a picture file: forgets the decoded pixels (the renderer calls it once they are on the
    // GPU). Pixels made at run time are kept: they exist nowhere else.
    void releasePixels() const;
    bool fromFile() const { return !file_.empty(); }
    // Whether the pixels are in memory now.
    bool decoded() const { return !fromFile() || !pixels_.empty(); }

    void setPixel(int x, int y, const Color& c);
    Color pixel(int x, int y) const;
    void setPixels(std::vector<uint8_t> rgba);
    // Marks the pixels as changed for the renderer.
    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;

private:
    friend std::shared_ptr<const Texture> openImageFile(const std::filesystem::path&, const std::string&,
                                                        std::string&);
    Texture(std::filesystem::path file, int width, int height, std::string name);
    size_t byteCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

    int width_, height_;
    std::string name_;
    std::filesystem::path file_; // empty for a texture made at run time
    mutable std::vector<uint8_t> pixels_;
    mutable bool failed_ = false;
    uint64_t version_ = 1;
};

// A PNG (or any image stb_image reads) as a texture, of which only the header is read now; null
// and `problem` set when the file is not a picture.
std::shared_ptr<const Texture> openImageFile(const std::filesystem::path& file, const std::string& name,
                                             std::string& problem);

} // namespace engine
