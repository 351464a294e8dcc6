// The page's canvas as the game's window: a WebGL2 context (the renderer's GLSL ES 3.00 runs on
// it unchanged) on <canvas id="canvas">, whose drawing buffer follows the canvas's size on the
// page times a pixel ratio (the device's, capped by the game): a phone turned from portrait to
// landscape, a resized browser window and full screen (the page's button asks for it) all give a
// new drawable size at the next frame.
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Canvas {
public:
    // The canvas's CSS selector.
    static constexpr const char* kSelector = "#canvas";

    // Null, with the reason in `problem`, when the browser gives no WebGL2 context.
    static std::unique_ptr<Canvas> open(std::string& problem);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Sizes the drawing buffer to the canvas as laid out now, at `ratio` drawing pixels per CSS
    // pixel; once a frame, before drawing.
    void fit(float ratio);
    // The browser's device pixel ratio.
    static float deviceRatio();
    // Drawing buffer size in pixels.
    Vec2 drawableSize() const { return drawable_; }
    // Drawing buffer pixels per CSS pixel.
    float pixelRatio() const { return pixelRatio_; }
    // The GPU (or software rasteriser) the browser draws with, as far as it tells.
    std::string rendererName() const;

private:
    explicit Canvas(int context) : context_(context) {}
    int context_;
    Vec2 drawable_{0, 0};
    float pixelRatio_ = 1;
};

} // namespace engine
