// Finds where a value sits in a JSON text, for error messages that name line and column.
#pragma once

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
// A key as one step of a JSON pointer ("a/b" → "a~1b").
std::string escapeJsonPointer(std::string_view key);

} // namespace engine
