// The game's window: SDL2 with an OpenGL ES 3.0 context (the renderer's shaders are GLSL ES
// 3.00 only, the same as WebGL2). 1280 x 720 by default, resizable and high-DPI aware; the
// drawable size is in pixels, which may exceed the window size on high-DPI screens. The window's
// own framebuffer is single-sampled; the renderer multisamples offscreen where that is cheap.
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

class Window {
public:
    // Opens the window; null (with the reason in `problem`) when there is no display or no GL ES 3.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2 drawableSize() const;
    // Window coordinates (SDL mouse events) to drawable pixels.
    float pixelRatio() const;
    void swap();
    // Waits until everything drawn so far is finished. Frame timers call it after swap(): an
    // offscreen surface's swap neither flushes nor waits, so without it they would miss the drawing.
    void waitForFrame();
    void setVsync(bool on);
    std::string rendererName() const;
    SDL_Window* sdl() const { return window_; }

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

} // namespace engine
