#include "platform/gl/DecalLayers.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace engine {

namespace {
constexpr float kStepsPerLayer = 2; // steps of a 24-bit depth buffer between layers
constexpr int kReferenceDepthBits = 24;
float unitsPerLayer = kStepsPerLayer;
} // namespace

void matchDecalLayersToDepthBuffer() {
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    // A finer buffer's step is smaller than the depth a rasteriser can interpolate in floats: a
    // 32-bit one's is 256 times smaller than a 24-bit one's, and two of them let the layers fight.
    // The offset stays the same depth, in as many of its steps as that takes.
    unitsPerLayer = kStepsPerLayer * static_cast<float>(1 << std::clamp(bits - kReferenceDepthBits, 0, 8));
}

void useDecalLayer(int layer) {
    if (layer <= 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -unitsPerLayer * static_cast<float>(layer));
}

} // namespace engine
