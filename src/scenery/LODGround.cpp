/*
 * Measures the camera's horizontal distance to a centre stored at start-up and switches the
 * renderer by it each frame. Both limits are squared once, so no square root is needed.
 */
#include "scenery/LODGround.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace scenery {

void LODGround::start() {
    renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (renderer) {
        const engine::Vec3 centre = renderer->bounds().center();
        obj_xpos = centre.x;
        obj_zpos = centre.z;
    }
    dist_near_quad = dist_near * dist_near;
    dist_far_quad = dist_far * dist_far;
}

void LODGround::update() {
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!renderer || !camera)
        return;
    const engine::Vec3 c = camera->transform().position();
    const float dx = obj_xpos - c.x, dz = obj_zpos - c.z;
    const float d2 = dx * dx + dz * dz;
    // The near limit is inclusive, the far one exclusive: at exactly dist_near the object shows.
    renderer->setEnabled(dist_near_quad <= d2 && d2 < dist_far_quad);
}

} // namespace scenery
