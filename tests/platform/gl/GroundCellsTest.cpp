#include "platform/gl/GroundCells.h"

#include <gtest/gtest.h>

namespace {

using engine::GroundCells;
using engine::Vec3;

// A small triangle with its middle at (x, z).
std::vector<Vec3> triangleAt(float x, float z) {
    return {{x - 1, 0, z - 1}, {x + 1, 0, z - 1}, {x, 0, z + 1}};
}

std::vector<Vec3> joined(std::initializer_list<std::vector<Vec3>> parts) {
    std::vector<Vec3> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(GroundCells, OnlyCellsInViewAreDrawnAndInTheOrderTheyWereMade) {
    GroundCells cells(100);
    // west, east, west again: three runs; then a second layer in the east, after 9 vertices
    cells.addLayer(joined({triangleAt(10, 10), triangleAt(150, 10), triangleAt(20, 30)}), 0);
    cells.addLayer(triangleAt(160, 50), 9);
    ASSERT_EQ(cells.cells().size(), 2u); // west is cell 0, east cell 1
    struct Case {
        std::vector<char> visible;
        std::vector<uint32_t> first, second;
    };
    const std::vector<Case> cases = {
        {{1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11}},
        {{1, 0}, {0, 1, 2, 6, 7, 8}, {}},
        {{0, 1}, {3, 4, 5}, {9, 10, 11}},
        {{0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> first, second;
        cells.appendVisible(0, c.visible, first);
        cells.appendVisible(1, c.visible, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST(GroundCells, ACellsSphereHoldsEveryCornerOfItsTriangles) {
    GroundCells cells(100);
    // a long stripe whose middle is in the first cell, and a sign standing 6 high beside it
    const std::vector<Vec3> corners = {{0, 0, 0}, {180, 0, 0}, {0, 0, 2}, {5, 0, 5}, {6, 0, 5}, {5, 6, 5}};
    cells.addLayer(corners, 0);
    const auto spheres = cells.cells();
    ASSERT_EQ(spheres.size(), 1u);
    for (const Vec3& p : corners)
        EXPECT_LE(glm::length(p - spheres[0].centre), spheres[0].radius + 1e-3f);
}

} // namespace
