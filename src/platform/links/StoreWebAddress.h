// Where a store link opens where there is no store app (a desktop, a browser): the store's web
// page of the same app. Shared by the window's and the page's link openers.
#pragma once

#include <string>

namespace engine {

// "market://details?id=..." -> "https://play.google.com/store/apps/details?id=..."; others as given.
std::string storeWebAddress(const std::string& url);

} // namespace engine
