/*
 * Lets a link through only when three checks pass in turn: a listed scheme, something after it,
 * plain characters throughout. WebPlatform::openLink asks here before it opens a tab.
 */
#include "platform/web/PageLinks.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view kSchemes[] = {"https://", "http://"};

bool plainCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
}

} // namespace

bool isPageLink(std::string_view url) {
    const auto scheme = std::find_if(std::begin(kSchemes), std::end(kSchemes),
                                     [&](std::string_view s) { return url.starts_with(s); });
    if (scheme == std::end(kSchemes) || url.size() == scheme->size())
        return false;
    return std::all_of(url.begin(), url.end(), plainCharacter);
}

} // namespace engine
