// A one-line debugging aid: GlobalDebug::pp(speed, "speed") logs "speed: 12".
#pragma once

#include <sstream>
#include <string>
#include <string_view>

class GlobalDebug {
public:
    template <class T>
    static void pp(const T& value, std::string_view name) {
        std::ostringstream text;
        text << value;
        write(name, text.str());
    }

private:
    // Writes "{0}: {1}" with the name first and the value's text second.
    static void write(std::string_view name, std::string_view value);
};
