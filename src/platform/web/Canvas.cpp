#include "platform/web/Canvas.h"

#include "platform/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emscripten/html5.h>

namespace engine {

namespace {

// (the bodies below are JavaScript)
// clang-format off
// What the browser draws WebGL with: the GPU's name where the browser tells it (the context's
// own GL_RENDERER says only "WebKit WebGL"), of the game's context or of one made to ask.
EM_JS(char*, webglRendererName, (int current), {
    const gl = current ? GLctx : document.createElement('canvas').getContext('webgl2');
    if (!gl)
        return 0;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
// clang-format on

std::string webglRenderer(bool current) {
    char* name = webglRendererName(current ? 1 : 0);
    const std::string text = name ? name : "";
    free(name);
    return text;
}

} // namespace

std::unique_ptr<Canvas> Canvas::open(std::string& problem) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // the browser multisamples the canvas, except where a software rasteriser would pay for it
    attributes.antialias = isSoftwareRenderer(webglRenderer(false)) ? EM_FALSE : EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
    if (context <= 0) {
        problem = "this browser gives the page no WebGL2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto canvas = std::unique_ptr<Canvas>(new Canvas(static_cast<int>(context)));
    canvas->fit(deviceRatio());
    return canvas;
}

Canvas::~Canvas() {
    emscripten_webgl_destroy_context(context_);
}

float Canvas::deviceRatio() {
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    return ratio > 0 ? ratio : 1;
}

void Canvas::fit(float ratio) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    pixelRatio_ = ratio > 0 ? ratio : 1;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
    if (width != static_cast<int>(drawable_.x) || height != static_cast<int>(drawable_.y)) {
        emscripten_set_canvas_element_size(kSelector, width, height);
        drawable_ = {static_cast<float>(width), static_cast<float>(height)};
    }
}

std::string Canvas::rendererName() const {
    return webglRenderer(true);
}

} // namespace engine
