// Triangles on the ground, in their drawing order, cut into runs that each lie in one square cell:
// a frame draws only the runs of the cells in view, still in the order they were made, so what
// is drawn over what stays the same. Made once for a static buffer of layers.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class GroundCells {
public:
    struct Sphere {
        Vec3 centre;
        float radius;
    };

    GroundCells() = default;
    explicit GroundCells(float cellSize) : cellSize_(cellSize) {}

    // Adds a layer: its triangles' corners, three a triangle, which are the buffer's vertices
    // from `firstVertex` on. Layers are numbered in the order they are added.
    void addLayer(std::span<const Vec3> corners, uint32_t firstVertex);
    size_t layers() const { return layers_.size(); }
    // The cells, each with a sphere around every corner of its triangles.
    const std::vector<Sphere>& cells() const { return spheres_; }
    // Appends the vertex numbers of the layer's triangles in the cells `visible` admits (one entry
    // a cell, in the order of cells()), in drawing order.
    void appendVisible(size_t layer, const std::vector<char>& visible, std::vector<uint32_t>& out) const;

private:
    struct Run {
        uint32_t first, count; // vertices
        uint32_t cell;
    };
    uint32_t cellOf(Vec3 a, Vec3 b, Vec3 c);

    float cellSize_ = 1;
    std::map<std::pair<int, int>, uint32_t> numbers_; // by cell column and row
    std::vector<std::pair<Vec3, Vec3>> boxes_;        // each cell's corners' lowest and highest
    std::vector<Sphere> spheres_;                     // around each box, made again with each layer
    std::vector<std::vector<Run>> layers_;
};

} // namespace engine
