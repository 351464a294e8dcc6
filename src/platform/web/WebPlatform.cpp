#include "platform/web/WebPlatform.h"

#include "engine/core/Log.h"
#include "platform/web/Canvas.h"
#include "platform/web/PageLinks.h"

#include <emscripten.h>

namespace engine {

namespace {

// (the bodies below are JavaScript)
// clang-format off
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

// 0 loading, 1 ready, -1 failed
EM_JS(int, pageSceneData, (const char* name), { return Module.page.prepareScene(UTF8ToString(name)); });
// clang-format on

} // namespace

void WebPlatform::openLink(const std::string& url) {
    if (!isPageLink(url)) {
        log().info("cannot open the link '" + url + "'");
        return;
    }
    openInNewTab(url.c_str());
}

Vec2 WebPlatform::screenSize() const {
    return canvas_.drawableSize();
}

Platform::SceneData WebPlatform::sceneData(const std::string& name) {
    switch (pageSceneData(name.c_str())) {
    case 1:
        return SceneData::Ready;
    case 0:
        return SceneData::Loading;
    default:
        return SceneData::Failed;
    }
}

} // namespace engine
