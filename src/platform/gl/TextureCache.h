// GL textures for the engine's textures: made on first use, uploaded again when the texture's
// version changes (a runtime texture after apply()), dropped once the texture is gone. A picture
// file's pixels are let go once uploaded: no copy stays on the CPU.
#pragma once

#include <GLES3/gl3.h>
#include <cstddef>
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
    // Sampling for the canvas. A picture drawn smaller than its texels (`minified`) is read
    // bilinear within the nearest mip level, so a shrunken map reads a smaller level instead of
    // shimmering (blending two levels, as 3D surfaces do, would double the cost of a full-screen
    // picture in software); one drawn about 1:1 or larger is read bilinear from its full-size
    // level, the same picture without choosing a level for every pixel.
    GLuint canvasSampler(bool minified) const { return minified ? canvasSampler_ : sharpSampler_; }
    // Whether a texture of this cache has mip levels (point-filtered ones have none).
    bool mipmapped(GLuint id) const { return mipmapped_.count(id) != 0; }
    // Deletes the GL textures of textures that no longer exist.
    void collect();

    // At most `texels` of new uploads a frame (0: no limit), the first always; a texture beyond
    // them reads as white this frame and is uploaded in a later one.
    void limitUploads(size_t texels) { uploadLimit_ = texels; }
    // Starts a frame's count of uploads.
    void beginFrame() { uploaded_ = 0, deferred_ = false; }
    // Whether a texture waited for a later frame since beginFrame().
    bool deferred() const { return deferred_; }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint canvasSampler_ = 0, sharpSampler_ = 0;
    std::unordered_set<GLuint> mipmapped_;
    size_t uploadLimit_ = 0, uploaded_ = 0;
    bool deferred_ = false;
};

} // namespace engine
