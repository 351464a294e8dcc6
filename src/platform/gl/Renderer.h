// One frame of the window: the 3D scene from the main camera, then every canvas on top.
// Owns the GL state of both halves and the texture cache they share. On a GPU the frame is
// drawn 4x multisampled offscreen and resolved into the window; a software rasteriser draws
// straight into the window, where multisampling would cost more than the whole frame.
// Screenshots are always multisampled.
#pragma once

#include "engine/core/Math.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiRenderer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Runtime;
struct UiLayout;

class Renderer {
public:
    static constexpr int kSamples = 4;

    // How the window's frame is multisampled: by the renderer (offscreen, where that is cheap) or
    // by the window itself (the page's canvas, which the browser antialiases or not).
    enum class WindowSamples { Renderer, Window };

    // Needs the window's GL context current; null and `problem` set when the shaders or the font fail.
    static std::unique_ptr<Renderer> create(const FontFiles& fonts, std::string& problem,
                                            WindowSamples samples = WindowSamples::Renderer);

    // Draws a frame into the window's framebuffer of `drawable` pixels.
    RenderStats renderToWindow(Runtime& runtime, const UiLayout& layout, Vec2 drawable);
    // The same drawn into a single pixel, to be left unseen: what the frame needs is uploaded and
    // its shaders readied at next to no cost of filling.
    RenderStats prepareWindowFrame(Runtime& runtime, const UiLayout& layout, Vec2 drawable);
    // Draws the current state into an offscreen picture of `size` and writes it as a PNG.
    bool screenshot(Runtime& runtime, Vec2 size, const std::filesystem::path& file, std::string& problem);
    // Draws a window frame as renderToWindow does and writes what the window's back buffer then
    // holds as a PNG (the frame is not shown).
    bool captureWindow(Runtime& runtime, const UiLayout& layout, Vec2 drawable,
                       const std::filesystem::path& file, std::string& problem);
    int windowSamples() const { return windowSamples_; }
    // New pictures uploaded by window frames: at most `texels` a frame (0: all at once), so that
    // a scene that has just come in spreads its uploads over a few frames.
    void limitUploads(size_t texels) { textures_->limitUploads(texels); }
    // Whether the last frame drew a picture white because its upload waits for the next one.
    bool uploadsWaiting() const { return textures_->deferred(); }

private:
    Renderer() = default;
    // Draws into the bound framebuffer of `viewport` pixels.
    RenderStats render(Runtime& runtime, const UiLayout& layout, Vec2 viewport);

    std::unique_ptr<TextureCache> textures_;
    SceneRenderer scene_;
    UiRenderer ui_;
    int windowSamples_ = 0;
    std::unique_ptr<OffscreenTarget> windowTarget_;
    uint64_t frames_ = 0;
};

// Whether GL_RENDERER names a software rasteriser.
bool isSoftwareRenderer(const std::string& name);

} // namespace engine
