#include "platform/gl/Mipmaps.h"

#include <gtest/gtest.h>

namespace {

TEST(Mipmaps, EachLevelAveragesTwoByTwoAndLeavesOutAnOddLastRowOrColumn) {
    struct Case {
        const char* what;
        int width, height, channels;
        std::vector<uint8_t> pixels, half;
    } cases[] = {
        {"4 x 2, one channel", 4, 2, 1, {0, 10, 200, 255, 20, 30, 100, 0}, {15, 139}},
        {"RGBA keeps channels apart", 2, 2, 4, {255, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255},
         {128, 0, 0, 255}},
        {"5 x 3: the last column and row are left out", 5, 3, 1,
         {1, 1, 9, 9, 99, 1, 1, 9, 9, 99, 99, 99, 99, 99, 99}, {1, 9}},
        {"1 x 4 halves only the long side", 1, 4, 1, {0, 100, 50, 50}, {50, 50}},
        {"1 x 1 stays", 1, 1, 1, {77}, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::halveLevel(c.pixels, c.width, c.height, c.channels), c.half);
    }
}

} // namespace
