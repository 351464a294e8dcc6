// A dashed ground marking: a straight line and a semicircle, drawn by two line renderers on
// child objects with dash textures made at start-up. The semicircle lies in the object's local
// x-y plane; turn the object to lay it on the ground.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class LineRenderer;
class Texture;
} // namespace engine

namespace scenery {

class DrawDashedLineAndSemiCircle : public engine::Component {
public:
    engine::Color lineColor{1, 0, 0, 1};
    engine::Color semicircleColor{0, 0, 1, 1};
    float lineWidth = 0.05f;       // of both lines, scene units
    float lineLength = 5;          // of the straight line, centred on the object
    int semicircleResolution = 50; // segments of the semicircle
    float semicircleRadius = 2;

    void start() override;

    // A (dashLength + gapLength) x 1 texture: dashLength pixels of dashColor, then gapLength of gapColor.
    static std::shared_ptr<engine::Texture>
    GenerateDashTexture(int dashLength, int gapLength, engine::Color gapColor, engine::Color dashColor);

private:
    engine::LineRenderer& makeLine(const char* name, engine::Color colour, int dashLength);

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::LineRenderer> semicircleRenderer;
};

} // namespace scenery
