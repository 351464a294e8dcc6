// Finds the game's font file: DejaVu Sans as fontconfig names it, else Debian's usual path.
#pragma once

#include <filesystem>

namespace engine {

// `bold` asks for DejaVu Sans Bold. Returns an empty path when neither source has the font.
std::filesystem::path findFont(bool bold);

} // namespace engine
