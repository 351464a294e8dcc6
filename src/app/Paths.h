// Where the game finds its content and generated assets: beside an installed executable
// (../share/holdshort/...), otherwise the source and build trees it was built from.
#pragma once

#include <filesystem>

std::filesystem::path defaultContentDir();
std::filesystem::path defaultAssetDir();
