/*
 * Turns app ids and the promoted app's link into store addresses and hands them to the platform.
 * The promoted link is taken apart: its start must match a known details page, its id and optional
 * language are checked, and a new link is put together from those two values alone. Failures come
 * back as an empty page with a reason, which the opening function logs.
 */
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

bool isLanguageTag(std::string_view tag) {
    // "en_CA" passes; a digit, an '&' or a tag of 17 characters fails.
    return !tag.empty() && tag.size() <= 16 &&
           tag.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-") ==
               std::string_view::npos;
}

} // namespace

bool isStorePackageId(std::string_view id) {
    if (id.empty())
        return false;
    // Refusing '&', '=' and '/' keeps an id from adding parameters to the link it is appended to.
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
        // The key includes the '=', so "id" does not match "idx=5". The first match wins, and its
        // value is returned as written, without percent-decoding.
        if (parameter.substr(0, key.size()) == key)
            return std::string(parameter.substr(key.size()));
        pos = end + 1;
    }
    return {};
}

void openRatingPage(engine::Runtime& runtime, const std::string& androidAppId, std::string_view who) {
    if (!isStorePackageId(androidAppId)) {
        engine::log().error(std::string(who) + ": the app id \"" + androidAppId +
                            "\" is not a store package id; no store page opened");
        return;
    }
    runtime.platform().openLink(std::string(kStoreDetailsPrefix) + androidAppId);
}

std::string promotedAppPage(const std::string& link, std::string& problem) {
    const bool detailsPage = std::any_of(std::begin(kDetailsPages), std::end(kDetailsPages),
                                         [&](std::string_view page) { return link.starts_with(page); });
    const std::string id = storeLinkParameter(link, "id");
    const std::string language = storeLinkParameter(link, "hl");
    // The checks run in order and report only the first problem. A missing language is accepted
    // and leaves "&hl=" out; on success `problem` is not touched.
    if (!detailsPage)
        problem = "the promoted app's link \"" + link + "\" is not a page of the store";
    else if (!isStorePackageId(id))
        problem = "the promoted app's id in \"" + link + "\" is not a store package id";
    else if (!language.empty() && !isLanguageTag(language))
        problem = "the promoted app's language in \"" + link + "\" is not a language tag";
    else
        return std::string(kStoreDetailsPrefix) + id + (language.empty() ? "" : "&hl=" + language);
    return {};
}

void openPromotedAppPage(engine::Runtime& runtime, std::string_view who) {
    std::string problem;
    const std::string page =
        promotedAppPage(appSettings(runtime.scenes().contentDir()).promotedAppLink, problem);
    if (page.empty()) {
        engine::log().error(std::string(who) + ": " + problem + "; no store page opened");
        return;
    }
    runtime.platform().openLink(page);
}
