#include "app/PageArguments.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr std::pair<std::string_view, std::string_view> kControls[] = {
    {"scene", "--scene"},
    {"autopilot", "--autopilot"},
    {"seed", "--seed"},
    {"bench", "--bench-frames"},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '+' is a blank and "%41" a byte; a '%' not followed by two hex digits stays as it is.
std::string decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // The bound i + 2 < size keeps both digits inside the text, so a '%' at the end or in
            // "%4" is copied as it is.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every "name=value" of the query, decoded, in the address's order; a name alone has the value "".
std::vector<std::pair<std::string, std::string>> pairsOf(std::string_view query) {
    if (query.starts_with('?'))
        query.remove_prefix(1);
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!query.empty()) {
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        const size_t equals = pair.find('=');
        pairs.emplace_back(decoded(pair.substr(0, equals)),
                           equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1)));
    }
    return pairs;
}

} // namespace

std::vector<std::string> pageArguments(std::string_view query) {
    std::map<std::string_view, std::string> given;
    for (const auto& [name, value] : pairsOf(query))
        for (auto [control, option] : kControls)
            if (name == control)
                given[option] = value;
    // "--scene=VALUE": one argument, so that no value is ever read as an option of its own
    std::vector<std::string> arguments;
    for (auto [control, option] : kControls)
        if (auto it = given.find(option); it != given.end())
            arguments.push_back(std::string(option) + "=" + it->second);
    return arguments;
}

std::string pageControl(std::string_view query, std::string_view name) {
    std::string value;
    for (const auto& [given, its] : pairsOf(query))
        if (given == name)
            value = its;
    return value;
}
