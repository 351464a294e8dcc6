// Which links the page hands to the browser: web pages (https, http) written in plain printable
// characters. Anything else (a script URL, a blank, a quote, a control character) is never opened.
#pragma once

#include <string_view>

namespace engine {

bool isPageLink(std::string_view url);

} // namespace engine
