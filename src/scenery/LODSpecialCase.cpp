/*
 * Makes the high-detail clone at start-up, then each frame lets the clone's renderer take
 * precedence over the object's own. Without a template there is no clone renderer, and distance
 * alone decides.
 */
#include "scenery/LODSpecialCase.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace scenery {

void LODSpecialCase::start() {
    renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (engine::GameObject* original = highDetailObject.get()) {
        engine::GameObject& clone = runtime().instantiate(*original, &gameObject());
        // Identity rotation and zero offset put the clone exactly on this object, wherever the
        // template stood.
        clone.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
        clone.transform().setLocalPosition({0, 0, 0});
        clone.setName("hiPoly");
        clone.setActive(true);
        obj = &clone;
        cloneRenderer = clone.getComponent<engine::MeshRenderer>();
    }
    // Read only once, so distances keep referring to the place at start-up.
    objPos = transform().position();
    distFarQuad = dist * dist;
}

void LODSpecialCase::lateUpdate() {
    if (!renderer)
        return;
    if (cloneRenderer && cloneRenderer->isActiveAndEnabled()) {
        renderer->setEnabled(false);
        return;
    }
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera)
        return;
    const engine::Vec3 d = camera->transform().position() - objPos;
    renderer->setEnabled(glm::dot(d, d) < distFarQuad);
}

} // namespace scenery
