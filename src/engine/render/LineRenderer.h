// A strip of line segments through points, with widths, colours and a material whose texture
// is stretched along the line or tiled (one texture width per world unit of length).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    Material material;
    bool useWorldSpace = true;
    bool loop = false;
    int numCapVertices = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }
    void setPosition(int index, const Vec3& p) {
        if (index >= 0 && index < positionCount())
            positions[static_cast<size_t>(index)] = p;
    }
};

} // namespace engine
