/*
 * Swaps the prefix of an Android store link for the web store's and keeps everything after the
 * question mark as it stands.
 */
#include "platform/links/StoreWebAddress.h"

#include <string_view>

namespace engine {

namespace {
constexpr std::string_view kStoreApp = "market://details?";
constexpr std::string_view kStoreWeb = "https://play.google.com/store/apps/details?";
} // namespace

std::string storeWebAddress(const std::string& url) {
    if (url.starts_with(kStoreApp))
        return std::string(kStoreWeb) + url.substr(kStoreApp.size());
    return url;
}

} // namespace engine
