#include "platform/gl/Renderer.h"

#include "engine/core/Runtime.h"
#include "platform/gl/DecalLayers.h"
#include "platform/gl/UiLayout.h"

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t kCollectEveryFrames = 120; // textures of objects gone are dropped this often
}

bool isSoftwareRenderer(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(soft) != std::string::npos)
            return true;
    return false;
}

std::unique_ptr<Renderer> Renderer::create(const FontFiles& fonts, std::string& problem,
                                           WindowSamples samples) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->textures_ = std::make_unique<TextureCache>();
    if (!r->scene_.init(fonts, problem) || !r->ui_.init(fonts, problem))
        return nullptr;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const bool software = name && isSoftwareRenderer(name);
    r->windowSamples_ =
        samples == WindowSamples::Window || software ? 0 : std::min<int>(kSamples, maxSamples);
    return r;
}

RenderStats Renderer::render(Runtime& runtime, const UiLayout& layout, Vec2 viewport) {
    RenderStats stats;
    CameraView view;
    textures_->beginFrame();
    matchDecalLayersToDepthBuffer();
    scene_.render(runtime, viewport, *textures_, stats, view);
    ui_.render(runtime, layout, viewport, *textures_, stats);
    if (++frames_ % kCollectEveryFrames == 0)
        textures_->collect();
    return stats;
}

RenderStats Renderer::renderToWindow(Runtime& runtime, const UiLayout& layout, Vec2 drawable) {
    if (windowSamples_ == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return render(runtime, layout, drawable);
    }
    if (!windowTarget_ || windowTarget_->size() != drawable)
        windowTarget_ = std::make_unique<OffscreenTarget>(static_cast<int>(drawable.x),
                                                          static_cast<int>(drawable.y), windowSamples_);
    windowTarget_->bind();
    RenderStats stats = render(runtime, layout, drawable);
    windowTarget_->resolveInto(0);
    return stats;
}

RenderStats Renderer::prepareWindowFrame(Runtime& runtime, const UiLayout& layout, Vec2 drawable) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    const RenderStats stats = renderToWindow(runtime, layout, drawable);
    glDisable(GL_SCISSOR_TEST);
    return stats;
}

bool Renderer::captureWindow(Runtime& runtime, const UiLayout& layout, Vec2 drawable,
                             const std::filesystem::path& file, std::string& problem) {
    textures_->limitUploads(0);
    renderToWindow(runtime, layout, drawable);
    const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
    return writePng(file, w, h, readFramebuffer(0, w, h), problem);
}

bool Renderer::screenshot(Runtime& runtime, Vec2 size, const std::filesystem::path& file,
                          std::string& problem) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    OffscreenTarget target(w, h, kSamples);
    if (!target.complete()) {
        problem = "no offscreen target for the screenshot";
        return false;
    }
    target.bind();
    const UiLayout layout = UiLayout::compute(runtime.scene(), size);
    textures_->limitUploads(0); // a picture is taken complete
    render(runtime, layout, size);
    return writePng(file, w, h, target.read(), problem);
}

} // namespace engine
