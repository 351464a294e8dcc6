/*
 * Holds RGBA8 pixels that are either made at run time or decoded from a file on demand.
 * openImageFile() reads just the size; pixels() decodes when the buffer is empty, and
 * releasePixels() empties it so that the next call decodes again.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stb_image.h>

namespace engine {

// byteCount() reads width_ and height_, so pixels_ must stay declared after them. Sizes below 1
// become 1, and the zero fill is transparent black.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(byteCount(), 0) {}

Texture::Texture(std::filesystem::path file, int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), file_(std::move(file)) {}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!pixels_.empty() || !fromFile())
        return pixels_;
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1); // row 0 at the bottom, as GL expects
    // The final 4 forces RGBA whatever the file holds, matching byteCount().
    unsigned char* data = stbi_load(file_.c_str(), &w, &h, &channels, 4);
    // The buffer size comes from the dimensions read at opening, so a file that has since changed
    // size is rejected rather than copied with the wrong length.
    if (data && w == width_ && h == height_) {
        pixels_.assign(data, data + byteCount());
    } else {
        if (!failed_)
            log().error("Resource '" + name_ + "' could not be decoded: " +
                        (!data ? std::string(stbi_failure_reason() ? stbi_failure_reason() : "not an image")
                               : "its size changed since it was opened"));
        failed_ = true;
        // A filled buffer also stops further decoding attempts until the pixels are released;
        // failed_ keeps a later retry from logging again.
        pixels_.assign(byteCount(), 0);
    }
    stbi_image_free(data);
    return pixels_;
}

void Texture::releasePixels() const {
    if (fromFile())
        pixels_ = {};
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5, stored as 128.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const uint8_t* p =
        &pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixels(std::vector<uint8_t> rgba) {
    // A buffer of any other size is ignored and the old pixels stay.
    if (rgba.size() == byteCount())
        pixels_ = std::move(rgba);
}

std::shared_ptr<const Texture> openImageFile(const std::filesystem::path& file, const std::string& name,
                                             std::string& problem) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        problem = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
        return nullptr;
    }
    // The file constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const Texture>(new Texture(file, w, h, name));
}

} // namespace engine
