/*
 * Keeps one GL texture for each engine texture it is asked for, keyed by the texture's address.
 * get() creates or refreshes it on the way, charging the upload against a budget that beginFrame()
 * resets, and collect() sweeps out entries whose texture has gone. The version and weak pointer in
 * an entry tell whether its GL contents are still current. The constructor, the destructor and the
 * calls that touch GL need the context to be current.
 */
#include "platform/gl/TextureCache.h"

#include "engine/render/Texture.h"
#include "platform/gl/Mipmaps.h"

namespace engine {

namespace {

void upload(GLuint id, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, id);
    if (t.filter == TextureFilter::Point) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
    } else {
        uploadMipmapped(t.pixels(), t.width(), t.height(), 4);
    }
    const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.filter == TextureFilter::Point) {
        // A point-filtered texture has level 0 alone. GL's default minifying filter expects mip
        // levels and would treat the texture as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    t.releasePixels(); // a picture file's pixels live on the GPU from now on
}

} // namespace

TextureCache::TextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // While bound, a sampler object overrides the filter and wrap stored in the texture, so one
    // texture can serve both the canvas and 3D surfaces.
    glGenSamplers(1, &canvasSampler_);
    glSamplerParameteri(canvasSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(canvasSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(canvasSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(canvasSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &sharpSampler_);
    glSamplerParameteri(sharpSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sharpSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sharpSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sharpSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureCache::~TextureCache() {
    glDeleteSamplers(1, &canvasSampler_);
    glDeleteSamplers(1, &sharpSampler_);
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture)
        return white_;
    Entry& e = entries_[texture.get()];
    // The GL name is kept and version 0 forces a new upload, which relies on no live texture
    // reporting version 0.
    if (e.id && e.texture.expired()) // the address was reused by a new texture
        e.version = 0;
    if (!e.id)
        glGenTextures(1, &e.id);
    if (e.version != texture->version()) {
        const size_t texels = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height());
        // The first upload of a frame passes whatever its size, so a texture larger than the limit
        // still gets its turn. With a limit of 1000 texels, one of 4000 goes up first and the next
        // waits. The entry's version is left alone, so a later get() tries again.
        if (uploadLimit_ > 0 && uploaded_ > 0 && uploaded_ + texels > uploadLimit_) {
            deferred_ = true;
            return white_;
        }
        uploaded_ += texels;
        upload(e.id, *texture);
        // A new version may come with another filter, so the set is corrected both ways.
        if (texture->filter == TextureFilter::Point)
            mipmapped_.erase(e.id);
        else
            mipmapped_.insert(e.id);
        e.version = texture->version();
        e.texture = texture;
    }
    return e.id;
}

// GL may hand out a deleted name again, so the name leaves mipmapped_ as well. An entry still
// waiting for its first upload has an empty weak pointer and is dropped too; the next get() makes
// it anew.
void TextureCache::collect() {
    std::erase_if(entries_, [this](auto& item) {
        if (!item.second.texture.expired())
            return false;
        mipmapped_.erase(item.second.id);
        glDeleteTextures(1, &item.second.id);
        return true;
    });
}

} // namespace engine
