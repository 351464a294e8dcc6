#include "ui/StoreLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "ui/AppSettings.h"

namespace {

void refuse(std::string_view who, std::string_view what, std::string_view value) {
    engine::log().error(std::string(who) + ": " + std::string(what) + " \"" + std::string(value) +
                        "\" is not a store package id; no store page opened");
}

} // namespace

bool isStorePackageId(std::string_view id) {
    if (id.empty())
        return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::string storeLinkId(std::string_view link) {
    const size_t query = link.find('?');
    if (query == std::string_view::npos)
        return {};
    size_t pos = query + 1;
    while (pos <= link.size()) {
        size_t end = link.find('&', pos);
        if (end == std::string_view::npos)
            end = link.size();
        const std::string_view parameter = link.substr(pos, end - pos);
        if (parameter.substr(0, 3) == "id=")
            return std::string(parameter.substr(3));
        pos = end + 1;
    }
    return {};
}

void openRatingPage(engine::Runtime& runtime, const std::string& androidAppId, std::string_view who) {
    if (!isStorePackageId(androidAppId)) {
        refuse(who, "the app id", androidAppId);
        return;
    }
    runtime.platform().openLink("market://details?id=" + androidAppId);
}

void openPromotedAppPage(engine::Runtime& runtime, std::string_view who) {
    const std::string& link = appSettings(runtime.scenes().contentDir()).promotedAppLink;
    const std::string id = storeLinkId(link);
    if (!isStorePackageId(id)) {
        refuse(who, "the promoted app's id in", link);
        return;
    }
    runtime.platform().openLink(link);
}
