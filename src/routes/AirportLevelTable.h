// The shape of the per-challenge content: twenty entries for each of the four airports, looked up
// by airport code and level. The challenge scripts and the route tables are both kept this way.
#pragma once

#include <array>
#include <string_view>

template <class Entry>
struct AirportLevelTable {
    const std::array<Entry, 20>& cybw;
    const std::array<Entry, 20>& cyxx;
    const std::array<Entry, 20>& cyyj;
    const std::array<Entry, 20>& cypk;

    // The entry of `airport`'s `level` (1..20), or null for any other code or level.
    const Entry* find(std::string_view airport, int level) const {
        if (level < 1 || level > 20)
            return nullptr;
        const auto index = static_cast<size_t>(level - 1);
        if (airport == "CYBW")
            return &cybw[index];
        if (airport == "CYXX")
            return &cyxx[index];
        if (airport == "CYYJ")
            return &cyyj[index];
        if (airport == "CYPK")
            return &cypk[index];
        return nullptr;
    }
};
