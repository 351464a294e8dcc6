#include "scenery/LODDynamics.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace scenery {

void LODDynamics::start() {
    distFarQuad = dist_far * dist_far;
    renderer = gameObject().getComponent<engine::MeshRenderer>();
}

// The object's position is read every frame: it may move.
void LODDynamics::update() {
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!renderer || !camera)
        return;
    const engine::Vec3 d = camera->transform().position() - transform().position();
    renderer->setEnabled(glm::dot(d, d) < distFarQuad);
}

} // namespace scenery
