#include "ui/StoreLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "ui/AppSettings.h"

#include <algorithm>

namespace {

// The two spellings of the store's details page that the promoted app's link may use.
constexpr std::string_view kDetailsPages[] = {"market://details?",
                                              "https://play.google.com/store/apps/details?"};

void refuse(std::string_view who, std::string_view what, std::string_view value, std::string_view why) {
    engine::log().error(std::string(who) + ": " + std::string(what) + " \"" + std::string(value) + "\" " +
                        std::string(why) + "; no store page opened");
}

bool isLanguageTag(std::string_view tag) {
    return !tag.empty() && tag.size() <= 16 &&
           tag.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-") ==
               std::string_view::npos;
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

std::string storeLinkParameter(std::string_view link, std::string_view name) {
    const size_t query = link.find('?');
    if (query == std::string_view::npos)
        return {};
    const std::string key = std::string(name) + "=";
    size_t pos = query + 1;
    while (pos <= link.size()) {
        size_t end = link.find('&', pos);
        if (end == std::string_view::npos)
            end = link.size();
        const std::string_view parameter = link.substr(pos, end - pos);
        if (parameter.substr(0, key.size()) == key)
            return std::string(parameter.substr(key.size()));
        pos = end + 1;
    }
    return {};
}

void openRatingPage(engine::Runtime& runtime, const std::string& androidAppId, std::string_view who) {
    if (!isStorePackageId(androidAppId)) {
        refuse(who, "the app id", androidAppId, "is not a store package id");
        return;
    }
    runtime.platform().openLink(std::string(kStoreDetailsPrefix) + androidAppId);
}

void openPromotedAppPage(engine::Runtime& runtime, std::string_view who) {
    const std::string& link = appSettings(runtime.scenes().contentDir()).promotedAppLink;
    const bool detailsPage = std::any_of(std::begin(kDetailsPages), std::end(kDetailsPages),
                                         [&](std::string_view page) { return link.starts_with(page); });
    const std::string id = storeLinkParameter(link, "id");
    const std::string language = storeLinkParameter(link, "hl");
    if (!detailsPage) {
        refuse(who, "the promoted app's link", link, "is not a page of the store");
        return;
    }
    if (!isStorePackageId(id)) {
        refuse(who, "the promoted app's id in", link, "is not a store package id");
        return;
    }
    if (!language.empty() && !isLanguageTag(language)) {
        refuse(who, "the promoted app's language in", link, "is not a language tag");
        return;
    }
    runtime.platform().openLink(std::string(kStoreDetailsPrefix) + id +
                                (language.empty() ? "" : "&hl=" + language));
}
