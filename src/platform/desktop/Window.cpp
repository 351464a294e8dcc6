#include "platform/desktop/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime of GCC 12 takes a GL driver's thread-local block that malloc happens to
// place 16 bytes into a page for a header of old glibc versions, and reads an address and a
// length from the two words before it; the leak checker then scans that made-up range at exit
// and dies ("Tracer caught signal 11"), in about one window run of four. Every process that opens
// a window turns that guess off. No leak goes unseen by it: the leak checker scans the blocks the
// dynamic linker allocates as reachable memory all the same.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace engine {

namespace {

void askForContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// SDL falls back to drivers that draw nowhere when no display answers; they are used only when
// asked for by name (SDL_VIDEODRIVER=offscreen for rendering without any X server).
const char* unaskedFallbackDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return nullptr;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && std::strstr(asked, driver) ? nullptr : driver;
}

// The GL stack loads its driver (Mesa's swrast_dri, say) itself and unloads it again at exit,
// before the leak checker of the sanitizer builds looks: the driver's allocations would show as
// leaks of an unknown module that no suppression can name. Those builds keep every library that
// is loaded once the context exists loaded to the end.
void keepDriversLoadedForTheLeakChecker() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& problem) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        problem = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    if (const char* fallback = unaskedFallbackDriver()) {
        // without it the game would run on, unseen, until killed
        problem = std::string("no display (the only video driver left was SDL's '") + fallback + "')";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    askForContext();
    SDL_Window* window = SDL_CreateWindow("Holdshort", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
    } else if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        SDL_GL_MakeCurrent(window, context);
        keepDriversLoadedForTheLeakChecker();
        auto opened = std::unique_ptr<Window>(new Window(window, context));
        opened->setVsync(settings.vsync);
        return opened;
    } else {
        problem = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return nullptr;
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::pixelRatio() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? drawableSize().x / static_cast<float>(w) : 1.0f;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::waitForFrame() {
    glFinish();
}

void Window::setVsync(bool on) {
    // adaptive sync where offered, else plain vsync; a driver without either just runs free
    if (on && SDL_GL_SetSwapInterval(-1) == 0)
        return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

std::string Window::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

} // namespace engine
