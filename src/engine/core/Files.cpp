/*
 * Moves whole files between disk and memory as raw bytes, with no newline translation, and reports
 * failure through the return value.
 */
#include "engine/core/Files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    // fclose stands first so that the file is closed even when the write or flush failed.
    return std::fclose(file) == 0 && written && flushed;
}

} // namespace engine
