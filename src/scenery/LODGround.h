// Shows a still object's renderer only within a ring of horizontal distances from the main
// camera: hidden when the camera is near (or straight above), shown from afar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace scenery {

class LODGround : public engine::Component {
public:
    float dist_near = 600;    // shown from this horizontal distance on (scene units)
    float dist_far = 2000000; // and only nearer than this

    void start() override;
    void update() override;

private:
    float obj_xpos = 0, obj_zpos = 0; // centre of the renderer's bounds at start-up
    float dist_near_quad = 0, dist_far_quad = 0;
    engine::Ref<engine::MeshRenderer> renderer;
};

} // namespace scenery
