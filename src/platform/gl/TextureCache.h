// GL textures for the engine's textures: made on first use, uploaded again when the texture's
// version changes (a runtime texture after apply()), dropped once the texture is gone. A picture
// file's pixels are let go once uploaded: no copy stays on the CPU.
#pragma once

#include <GLES3/gl3.h>
#include <map>
#include <memory>
#include <unordered_set>

namespace engine {

class Texture;

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture`; a white texel when it is null.
    GLuint get(const std::shared_ptr<const Texture>& texture);
    GLuint white() const { return white_; }
    // Sampling for the canvas: bilinear within the nearest mip level. Pictures drawn about 1:1 read
    // the full-size one; a shrunken map reads a smaller one instead of shimmering. (Blending two
    // levels, as 3D surfaces do, would double the cost of a full-screen picture in software.)
    GLuint canvasSampler() const { return canvasSampler_; }
    // Whether a texture of this cache has mip levels (point-filtered ones have none).
    bool mipmapped(GLuint id) const { return mipmapped_.count(id) != 0; }
    // Deletes the GL textures of textures that no longer exist.
    void collect();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint canvasSampler_ = 0;
    std::unordered_set<GLuint> mipmapped_;
};

} // namespace engine
