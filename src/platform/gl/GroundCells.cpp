/*
 * Assigns each triangle to a square cell by its centre and joins neighbours in the drawing order
 * into runs. Cells are shared by all layers, so a visibility list must be made after the last
 * addLayer().
 */
#include "platform/gl/GroundCells.h"

#include <cmath>

namespace engine {

uint32_t GroundCells::cellOf(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 middle = (a + b + c) / 3.0f;
    // floor rather than truncation: with cells of 10, x = -3 falls in column -1 and x = 3 in
    // column 0.
    const std::pair key{static_cast<int>(std::floor(middle.x / cellSize_)),
                        static_cast<int>(std::floor(middle.z / cellSize_))};
    const auto [at, added] = numbers_.try_emplace(key, static_cast<uint32_t>(boxes_.size()));
    if (added)
        boxes_.emplace_back(a, a);
    // The box takes in whole triangles, which may reach beyond the cell's square.
    auto& [low, high] = boxes_[at->second];
    for (const Vec3& p : {a, b, c}) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return at->second;
}

void GroundCells::addLayer(std::span<const Vec3> corners, uint32_t firstVertex) {
    std::vector<Run>& runs = layers_.emplace_back();
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const uint32_t cell = cellOf(corners[i], corners[i + 1], corners[i + 2]);
        const auto vertex = static_cast<uint32_t>(firstVertex + i);
        // Triangles in cells A A B A give runs of 6, 3 and 3 vertices; joining both A runs would
        // change the order.
        if (!runs.empty() && runs.back().cell == cell && runs.back().first + runs.back().count == vertex)
            runs.back().count += 3;
        else
            runs.push_back({vertex, 3, cell});
    }
    // A new layer can enlarge cells of earlier layers.
    spheres_.clear();
    for (const auto& [low, high] : boxes_)
        spheres_.push_back({(low + high) * 0.5f, glm::length(high - low) * 0.5f});
}

void GroundCells::appendVisible(size_t layer, const std::vector<char>& visible,
                                std::vector<uint32_t>& out) const {
    for (const Run& run : layers_[layer])
        if (visible[run.cell])
            for (uint32_t v = run.first; v < run.first + run.count; ++v)
                out.push_back(v);
}

} // namespace engine
