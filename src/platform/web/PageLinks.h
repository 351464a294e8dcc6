// Which links the page hands to the browser: store pages on the web (https, http) and the Android
// store's own scheme (market), written in plain printable characters. Anything else (a script
// URL, a blank, a quote, a control character) is never opened.
#pragma once

#include <string_view>

namespace engine {

bool isPageLink(std::string_view url);

} // namespace engine
