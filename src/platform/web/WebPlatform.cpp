#include "platform/web/WebPlatform.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/links/StoreWebAddress.h"
#include "platform/web/Canvas.h"
#include "platform/web/PageLinks.h"

#include <cstdlib>
#include <emscripten.h>
#include <sstream>

namespace engine {

namespace {

// (the bodies below are JavaScript)
// clang-format off
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

EM_JS(void, pageDownload, (const char* name, const char* bytes, int size),
      { Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });

// 0 loading, 1 ready, -1 failed
EM_JS(int, pageSceneData, (const char* name), { return Module.page.prepareScene(UTF8ToString(name)); });

// The sounds of the scene's packs not asked for before, one resource path a line.
EM_JS(char*, pageNewSounds, (const char* name), {
    const list = Module.page.newSoundsOf(UTF8ToString(name));
    const size = lengthBytesUTF8(list) + 1;
    const text = _malloc(size);
    stringToUTF8(list, text, size);
    return text;
});
// clang-format on

// Of each frame while a scene waits, for decoding its sounds ahead (milliseconds).
constexpr double kDecodeBudgetMs = 15;

} // namespace

bool WebPlatform::offerDownload(const std::string& name, const std::string& bytes) {
    pageDownload(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

void WebPlatform::openLink(const std::string& url) {
    const std::string address = storeWebAddress(url); // a browser has no store app to hand it to
    if (!isPageLink(address)) {
        log().info("cannot open the link '" + url + "'");
        return;
    }
    openInNewTab(address.c_str());
}

Vec2 WebPlatform::screenSize() const {
    return canvas_.drawableSize();
}

Platform::SceneData WebPlatform::sceneData(const std::string& name) {
    switch (pageSceneData(name.c_str())) {
    case 1:
        break;
    case 0:
        return SceneData::Loading;
    default:
        return SceneData::Failed;
    }
    if (!resources_)
        return SceneData::Ready;
    char* list = pageNewSounds(name.c_str());
    std::istringstream lines(list);
    free(list);
    for (std::string path; std::getline(lines, path);)
        sounds_.push_back(path);
    const double until = emscripten_get_now() + kDecodeBudgetMs;
    while (!sounds_.empty() && emscripten_get_now() < until) {
        resources_->load<AudioClip>(sounds_.back());
        sounds_.pop_back();
    }
    return sounds_.empty() ? SceneData::Ready : SceneData::Loading;
}

} // namespace engine
