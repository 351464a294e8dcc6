/*
 * Builds two line renderers once at start-up, each on its own child object, and leaves them to
 * draw without any per-frame work. Both go through the same helper, which sets up the line and its
 * material and has a dash texture painted for it. The caller then fills in the points: two for the
 * straight line, a computed arc for the semicircle.
 */
#include "scenery/DrawDashedLineAndSemiCircle.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <numbers>

namespace scenery {

namespace {
constexpr int kLineDash = 10, kSemicircleDash = 5, kGap = 10; // pixels
constexpr engine::Color kTransparent{0, 0, 0, 0};
constexpr const char* kShader = "Unlit/Texture";
} // namespace

void DrawDashedLineAndSemiCircle::start() {
    engine::LineRenderer& line = makeLine("DashedLine", lineColor, kLineDash);
    line.positions = {{-lineLength / 2, 0, 0}, {lineLength / 2, 0, 0}};
    lineRenderer = &line;

    // The public setting is left as it is and only this copy is corrected. One segment gives two
    // points, (r, 0, 0) and (-r, 0, 0), so the arc shrinks to its diameter.
    int segments = semicircleResolution;
    if (segments < 1) {
        engine::log().error("DrawDashedLineAndSemiCircle on '" + gameObject().name() +
                            "': semicircleResolution must be at least 1, not " + std::to_string(segments) +
                            "; drawing one segment");
        segments = 1;
    }
    engine::LineRenderer& semicircle = makeLine("DashedSemiCircle", semicircleColor, kSemicircleDash);
    // A run of n segments has n + 1 points, hence the loop's inclusive end; the default 50
    // segments need 51.
    semicircle.setPositionCount(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        // the last point at exactly pi: from (r, 0, 0) over (0, r, 0) to (-r, 0, 0)
        const float theta =
            i == segments ? std::numbers::pi_v<float> : i * std::numbers::pi_v<float> / segments;
        semicircle.setPosition(i,
                               {std::cos(theta) * semicircleRadius, std::sin(theta) * semicircleRadius, 0});
    }
    semicircleRenderer = &semicircle;
}

engine::LineRenderer& DrawDashedLineAndSemiCircle::makeLine(const char* name, engine::Color colour,
                                                            int dashLength) {
    engine::GameObject& holder = runtime().createObject(name, &gameObject());
    auto& line = holder.addComponent<engine::LineRenderer>();
    line.startColor = line.endColor = colour;
    line.startWidth = line.endWidth = lineWidth;
    // Points are relative to the child object, so the marking moves and turns with its parent.
    line.useWorldSpace = false;
    line.loop = false;
    line.numCapVertices = 0;
    // The texture holds a single dash and gap, so it has to repeat along the line to give a dashed
    // pattern.
    line.textureMode = engine::LineTextureMode::Tile;
    if (!engine::shaderExists(kShader))
        engine::log().error(std::string("DrawDashedLineAndSemiCircle: no shader named ") + kShader);
    // Each line gets a material of its own, since the two differ in dash texture.
    line.material = engine::Material{};
    line.material.shader = kShader;
    line.material.mainTexture = GenerateDashTexture(dashLength, kGap, kTransparent, colour);
    return line;
}

std::shared_ptr<engine::Texture> DrawDashedLineAndSemiCircle::GenerateDashTexture(int dashLength,
                                                                                  int gapLength,
                                                                                  engine::Color gapColor,
                                                                                  engine::Color dashColor) {
    // A negative length counts as zero, which keeps the sum below from shrinking the other part.
    dashLength = std::max(dashLength, 0);
    gapLength = std::max(gapLength, 0);
    auto texture = std::make_shared<engine::Texture>(dashLength + gapLength, 1);
    for (int x = 0; x < dashLength + gapLength; ++x)
        texture->setPixel(x, 0, x < dashLength ? dashColor : gapColor);
    texture->apply();
    return texture;
}

} // namespace scenery
