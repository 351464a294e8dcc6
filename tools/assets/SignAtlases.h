// The terminal's ceiling signs: two atlases of six text rows and one of six arrows for the large
// signs, and two 4 x 4 grids of symbols for the small ones. A sign shows one row or cell by its
// material's texture offset, so each entry sits where that offset puts it (see SignAtlases.cpp).
#pragma once

#include "AssetJob.h"

#include <vector>

namespace assets {
void addSignAtlasJobs(std::vector<AssetJob>& jobs);
}
