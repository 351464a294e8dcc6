// Hides an object's renderer from a distance (3D) to the main camera on; for things that move.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace scenery {

class LODDynamics : public engine::Component {
public:
    float dist_far = 800; // shown only nearer than this (scene units)

    void start() override;
    void update() override;

private:
    float distFarQuad = 0;
    engine::Ref<engine::MeshRenderer> renderer;
};

} // namespace scenery
