// Finds where a value sits in a JSON text, for error messages that name line and column, and
// parses a JSON text with such messages. Content files (scenes, prefabs, the catalogue, layouts,
// settings) nest at most kMaxJsonDepth levels deep, so that nothing that walks a parsed value
// can run out of stack.
#pragma once

#include <nlohmann/json_fwd.hpp>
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
// A key as one step of a JSON pointer ("a/b" → "a~1b").
std::string escapeJsonPointer(std::string_view key);

// "<name>:<line>:<column>: <problem>", at the value at `pointer` in `text`.
std::string messageAt(std::string_view name, std::string_view text, std::string_view pointer,
                      std::string_view problem);

// A text that is not JSON: the message names the file, and for a syntax error its line and column.
struct JsonTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Arrays and objects inside each other; the game's own files use fewer than twenty levels.
constexpr size_t kMaxJsonDepth = 64;

// Parses `text`, shown in messages as `name`; throws JsonTextError naming line and column. Besides
// what is not JSON at all, it refuses a key given twice in one object and a NUL byte anywhere.
nlohmann::json parseJsonText(const std::string& text, std::string_view name);
// The same, keeping the members of each object in the order of the text.
nlohmann::ordered_json parseOrderedJsonText(const std::string& text, std::string_view name);

} // namespace engine
