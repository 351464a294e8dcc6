// Content files in JSON (scenes, prefabs, the catalogue, layouts, settings): the whole text is read
// and parsed at once, nesting at most kMaxJsonDepth levels deep, so that nothing that walks the
// parsed value can run out of stack. Every fault is one message "file:line:column: problem".
#pragma once

#include "engine/core/JsonLocate.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct JsonFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Arrays and objects inside each other; the game's own files use fewer than twenty levels.
constexpr size_t kMaxJsonDepth = 64;

// The text of a file; throws JsonFileError "<displayName>: cannot read the file".
std::string readTextFile(const std::filesystem::path& path, const std::string& displayName);

// Parses `text`; throws JsonFileError naming `displayName`, line and column.
nlohmann::json parseJsonText(std::string_view text, const std::string& displayName);

// "<displayName>:<line>:<column>: " of the value at `pointer` (see locateJsonPointer).
std::string jsonPosition(const std::string& displayName, std::string_view text, std::string_view pointer);

} // namespace engine
