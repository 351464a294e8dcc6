// Finds where a value sits in a JSON text, for error messages that name line and column, and
// parses a JSON text with such messages.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};

// Position of the value at `pointer` (a JSON pointer such as "/objects/2/components/0/type")
// in `text`; the start of the text if the pointer cannot be followed.
TextPosition locateJsonPointer(std::string_view text, std::string_view pointer);
TextPosition positionOfOffset(std::string_view text, size_t offset);

// "<name>:<line>:<column>: <problem>", at the value at `pointer` in `text`.
std::string messageAt(std::string_view name, std::string_view text, std::string_view pointer,
                      std::string_view problem);

// A text that is not JSON: the message names the file, and for a syntax error its line and column.
struct JsonTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses `text`, shown in messages as `name`; throws JsonTextError.
nlohmann::json parseJsonText(const std::string& text, std::string_view name);

} // namespace engine
