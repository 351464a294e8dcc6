// The canvas half of a frame, drawn over the 3D view from the frame's UiLayout: images (colour,
// alpha, sprite, kept aspect or nine-slice frames), text labels through the glyph atlas (light text gets a
// soft shadow so it reads over the airfield, drawn with its letter from the same texel), button tints for
// hover and press, and the knob of the on-screen joystick. Quads that share a texture go out in one draw
// call.
#pragma once

#include "engine/core/Math.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlProgram.h"

#include <GLES3/gl3.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class Runtime;
class Texture;
class TextureCache;
struct RenderStats;
struct UiElement;
struct UiLayout;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(const FontFiles& fonts, std::string& problem);
    void render(Runtime& runtime, const UiLayout& layout, Vec2 viewport, TextureCache& textures,
                RenderStats& stats);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        std::array<uint8_t, 4> color;
        uint8_t shadow; // opacity of a glyph's shadow, of the glyph's own
    };
    // A texture with its size in texels; the glyph atlas has no mip levels and gives none.
    struct Picture {
        GLuint texture;
        Vec2 texels{0, 0};
    };
    struct Batch {
        GLuint texture;
        bool minified; // drawn smaller than its texels: sampled from the mip levels
        size_t first, count;
    };

    void build(Runtime& runtime, const UiLayout& layout, Vec2 viewport, TextureCache& textures);
    void image(const UiElement& e, TextureCache& textures);
    void sliced(const UiElement& e, Vec2 half, const Image& img, const Color& color, const Picture& picture);
    void text(const UiElement& e);
    void knob(Runtime& runtime, const UiElement& e, TextureCache& textures);
    // A quad from corners in window pixels (bottom left, bottom right, top right, top left).
    void quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, const Color& color,
              const Picture& picture, float shadow);
    void rect(const UiElement& e, Vec2 min, Vec2 max, const std::array<Vec2, 4>& uvs, const Color& color,
              const Picture& picture, float shadow = 0);
    Picture picture(const std::shared_ptr<const Texture>& sprite, TextureCache& textures) const;
    void uploadAtlas();

    GlProgram imageProgram_, glyphProgram_;
    FontAtlas atlas_{true};
    GLuint atlasTexture_ = 0;
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::shared_ptr<const Texture> knobSprite_;
    bool knobLoaded_ = false;
};

} // namespace engine
