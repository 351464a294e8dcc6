#include "platform/gl/DecalLayers.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {
constexpr float kStepsPerLayer = 2; // steps of the depth buffer between layers
}

void useDecalLayer(int layer) {
    if (layer <= 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -kStepsPerLayer * static_cast<float>(layer));
}

} // namespace engine
