// Offscreen targets: the multisampled frame that is resolved into the window, and the picture
// of --screenshot, read back and written as a PNG with stb_image_write; the window's own back
// buffer read back the same way (--window-capture).
#pragma once

#include "engine/core/Math.h"

#include <GLES3/gl3.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height, int samples);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return complete_; }
    void bind() const;
    // Copies (resolving the samples) into another framebuffer of the same size, 0 = the window.
    void resolveInto(GLuint framebuffer) const;
    // RGBA rows, top row first.
    std::vector<uint8_t> read();
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    int width_, height_, samples_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
    bool complete_ = false;
};

// The RGBA rows (top row first, opaque) of a framebuffer, 0 = the window's back buffer.
std::vector<uint8_t> readFramebuffer(GLuint framebuffer, int width, int height);

// Writes RGBA rows (top row first) as a PNG; false and `problem` set when it cannot.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& problem);

} // namespace engine
