#include "platform/gl/UiRenderer.h"

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/TextLayout.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShadow;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vShadow;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShadow = aShadow;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Both write premultiplied colour: a picture's texel times the tint...
constexpr const char* kImageFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    outColor = vec4(c.rgb * c.a, c.a);
}
)";

// ...or a letter of the glyph atlas over its black shadow (the shadow's coverage in green).
constexpr const char* kGlyphFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vShadow;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float letter = t.a * vColor.a;
    float shadow = t.g * vShadow * vColor.a;
    outColor = vec4(vColor.rgb * letter, letter + shadow * (1.0 - letter));
}
)";

constexpr float kShadowAlpha = 0.55f; // of the text's own

constexpr std::array<Vec2, 4> kFullUv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
constexpr float kDisabledTint = 0.6f;
constexpr float kKnobShare = 0.45f; // knob diameter as a share of the joystick's size
// Up to this many texels a pixel the sampler's level of detail stays within level 0 (it rounds to
// the nearest level below 1.41): sampling level 0 alone gives the same picture, without the cost of
// choosing a level for every pixel.
constexpr float kSharpTexelsPerPixel = 1.25f;

// Texels per window pixel along the edge from corner a to corner b.
float texelsPerPixel(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Vec2 texels) {
    const float pixels = glm::length(b - a);
    return pixels > 0 ? glm::length((uvB - uvA) * texels) / pixels : 0.0f;
}

std::array<uint8_t, 4> bytes(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Whether any part of the element's rectangle (text may spill a little beyond it) is in the window.
bool onScreen(const UiElement& e, Vec2 viewport) {
    const Vec2 half = e.size * 0.5f + Vec2(e.text ? static_cast<float>(e.text->fontSize) : 0.0f);
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 corner : {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)}) {
        const Vec2 p = e.toWindow(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi.x >= 0 && hi.y >= 0 && lo.x <= viewport.x && lo.y <= viewport.y;
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color buttonTint(const Button& b) {
    if (!b.interactable)
        return {kDisabledTint, kDisabledTint, kDisabledTint, 1};
    return b.pressed ? b.pressedColor : b.hovered ? b.highlightedColor : b.normalColor;
}

} // namespace

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &atlasTexture_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool UiRenderer::init(const FontFiles& fonts, std::string& problem) {
    if (!imageProgram_.build(kVertex, kImageFragment, problem) ||
        !glyphProgram_.build(kVertex, kGlyphFragment, problem))
        return false;
    if (fonts.regular.empty() || !atlas_.load(fonts.regular, fonts.bold, problem)) {
        problem = problem.empty() ? "DejaVu Sans is not installed (fonts-dejavu-core)" : problem;
        return false;
    }
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadAtlas();

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, shadow)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, const Color& color,
                      const Picture& picture, float shadow) {
    if (color.a <= 0.002f)
        return;
    const bool minified = std::max(texelsPerPixel(corners[0], corners[1], uvs[0], uvs[1], picture.texels),
                                   texelsPerPixel(corners[0], corners[3], uvs[0], uvs[3], picture.texels)) >
                          kSharpTexelsPerPixel;
    if (batches_.empty() || batches_.back().texture != picture.texture ||
        batches_.back().minified != minified)
        batches_.push_back({picture.texture, minified, vertices_.size(), 0});
    const auto c = bytes(color);
    const auto s = static_cast<uint8_t>(std::lround(std::clamp(shadow, 0.0f, 1.0f) * 255.0f));
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({corners[static_cast<size_t>(i)], uvs[static_cast<size_t>(i)], c, s});
    batches_.back().count += 6;
}

void UiRenderer::rect(const UiElement& e, Vec2 min, Vec2 max, const std::array<Vec2, 4>& uvs,
                      const Color& color, const Picture& picture, float shadow) {
    quad({e.toWindow(min), e.toWindow({max.x, min.y}), e.toWindow(max), e.toWindow({min.x, max.y})}, uvs,
         color, picture, shadow);
}

UiRenderer::Picture UiRenderer::picture(const std::shared_ptr<const Texture>& sprite,
                                        TextureCache& textures) const {
    if (!sprite)
        return {atlasTexture_};
    return {textures.get(sprite),
            Vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()))};
}

void UiRenderer::image(const UiElement& e, TextureCache& textures) {
    const Image& img = *e.image;
    Color color = img.color;
    if (e.button)
        color = times(color, buttonTint(*e.button));
    color.a *= e.alpha;
    Vec2 half = e.size * 0.5f;
    if (img.sprite && img.preserveAspect && img.sliceBorder <= 0 && e.size.x > 0 && e.size.y > 0) {
        const float aspect =
            static_cast<float>(img.sprite->width()) / static_cast<float>(img.sprite->height());
        if (half.x / half.y > aspect)
            half.x = half.y * aspect;
        else
            half.y = half.x / aspect;
    }
    if (img.sprite && img.sliceBorder > 0) {
        sliced(e, half, img, color, picture(img.sprite, textures));
    } else if (img.sprite) {
        rect(e, -half, half, kFullUv, color, picture(img.sprite, textures));
    } else {
        const Vec2 w = atlas_.whiteUv();
        rect(e, -half, half, {w, w, w, w}, color, {atlasTexture_});
    }
}

void UiRenderer::sliced(const UiElement& e, Vec2 half, const Image& img, const Color& color,
                        const Picture& picture) {
    // three columns and rows: fixed corners, stretched edges and middle
    const Vec2 spriteSize(static_cast<float>(img.sprite->width()), static_cast<float>(img.sprite->height()));
    // small frames shrink their corners rather than squeezing the middle into a sliver
    const float border = std::min(img.sliceBorder, 0.4f * std::min(half.x, half.y) * 2);
    const Vec2 uvBorder = Vec2(img.sliceBorder) / spriteSize;
    const std::array<float, 4> xs = {-half.x, -half.x + border, half.x - border, half.x};
    const std::array<float, 4> ys = {-half.y, -half.y + border, half.y - border, half.y};
    // the middle row and column repeat the sprite's centre line: squeezing the whole middle into a
    // few pixels would make the sampler pick a blurred mip level and smear the frame's edges
    const Vec2 mid = Vec2(0.5f) / spriteSize;
    const std::array<std::pair<float, float>, 3> us = {
        std::pair{0.0f, uvBorder.x}, {0.5f - mid.x, 0.5f + mid.x}, {1 - uvBorder.x, 1.0f}};
    const std::array<std::pair<float, float>, 3> vs = {
        std::pair{0.0f, uvBorder.y}, {0.5f - mid.y, 0.5f + mid.y}, {1 - uvBorder.y, 1.0f}};
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col) {
            const auto [u0, u1] = us[col];
            const auto [v0, v1] = vs[row];
            rect(e, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                 {Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)}, color, picture);
        }
}

void UiRenderer::text(const UiElement& e) {
    const Text& t = *e.text;
    const float scale = e.pixelScale();
    const int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale * e.textScale));
    if (t.text.empty() || px < 4 || scale <= 0)
        return;
    Color color = t.color;
    color.a *= e.alpha;
    const TextBlock block =
        layoutText(atlas_, t.text, {t.bold, px, color, t.alignment}, e.size * scale * e.textScale);
    const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    const float shadow = luminance > 0.6f ? kShadowAlpha : 0.0f; // light text reads over the airfield
    for (const GlyphQuad& g : block.quads)
        rect(e, g.min / scale, g.max / scale,
             {Vec2(g.uvTopLeft.x, g.uvBottomRight.y), g.uvBottomRight, Vec2(g.uvBottomRight.x, g.uvTopLeft.y),
              g.uvTopLeft},
             g.color, {atlasTexture_}, shadow);
}

void UiRenderer::knob(Runtime& runtime, const UiElement& e, TextureCache& textures) {
    if (!knobLoaded_) {
        knobSprite_ = runtime.resources().load<Texture>("ui/joystick-knob");
        knobLoaded_ = true;
    }
    const float diameter = std::min(e.size.x, e.size.y) * kKnobShare;
    const Vec2 centre = e.joystick->value() * e.joystick->radius;
    const Vec2 half(diameter * 0.5f);
    Color c{1, 1, 1, e.alpha * (knobSprite_ ? 1.0f : 0.6f)};
    const Vec2 w = atlas_.whiteUv();
    rect(e, centre - half, centre + half, knobSprite_ ? kFullUv : std::array<Vec2, 4>{w, w, w, w}, c,
         picture(knobSprite_, textures));
}

void UiRenderer::build(Runtime& runtime, const UiLayout& layout, Vec2 viewport, TextureCache& textures) {
    vertices_.clear();
    batches_.clear();
    for (const UiElement& e : layout.elements) {
        // parked off screen (or transparent): not drawn, and its picture is never uploaded
        if (e.alpha <= 0.002f || !onScreen(e, viewport))
            continue;
        if (e.image)
            image(e, textures);
        if (e.joystick && e.object && e.object->children().empty()) // a scene's own knob moves by itself
            knob(runtime, e, textures);
        if (e.text)
            text(e);
    }
}

void UiRenderer::uploadAtlas() {
    bool restarted = false;
    const std::vector<AtlasPatch> patches = atlas_.takePatches(restarted);
    if (!restarted && patches.empty())
        return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (restarted) {
        const std::vector<uint8_t> clear(static_cast<size_t>(FontAtlas::kSize) * FontAtlas::kSize * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, clear.data());
    }
    for (const AtlasPatch& p : patches) {
        const std::vector<uint8_t> rgba = atlasTexels(p);
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.w, p.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
}

void UiRenderer::render(Runtime& runtime, const UiLayout& layout, Vec2 viewport, TextureCache& textures,
                        RenderStats& stats) {
    const uint64_t generation = atlas_.generation();
    build(runtime, layout, viewport, textures);
    if (atlas_.generation() != generation) // the atlas started over while laying out: lay out again
        build(runtime, layout, viewport, textures);
    uploadAtlas();
    if (vertices_.empty())
        return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices_.size() > capacity_) {
        capacity_ = vertices_.size() * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());

    const glm::mat4 projection = glm::ortho(0.0f, viewport.x, 0.0f, viewport.y);
    for (const GlProgram* p : {&imageProgram_, &glyphProgram_}) {
        p->use();
        glUniformMatrix4fv(p->uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(p->uniform("uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // premultiplied
    for (const Batch& b : batches_) {
        (b.texture == atlasTexture_ ? glyphProgram_ : imageProgram_).use();
        glBindSampler(0, textures.mipmapped(b.texture) ? textures.canvasSampler(b.minified) : 0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    }
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace engine
