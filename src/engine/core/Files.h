// Whole files in and out. A write counts only when every byte reached the file and it closed
// cleanly, so that a full disk (or /dev/full) is a failure and never a silent success.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces the file's contents with `bytes`; false when any part of that failed.
bool writeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace engine
