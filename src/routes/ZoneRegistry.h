// The zones of each airport that the route checker registers at start-up: the scene object
// names, in lookup order. The route tables name zones by these names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names for "CYBW", "CYXX", "CYYJ" or "CYPK"; empty for any other code.
const std::vector<std::string>& zoneRegistryNames(std::string_view airport);
