// A low-detail stand-in for a high-detail version: the object clones its high-detail template
// below itself ("hiPoly") and shows its own renderer only while the clone's is hidden, up to a
// distance from the camera. The clone's own components decide when it shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace scenery {

class LODSpecialCase : public engine::Component {
public:
    engine::Ref<engine::GameObject> highDetailObject; // template of the high-detail version
    float dist = 400; // the low-detail version shows only nearer than this (3D, scene units)

    void start() override;
    // After every frame step, so the clone's components have decided for this frame.
    void lateUpdate() override;

private:
    engine::Ref<engine::GameObject> obj; // the clone
    float distFarQuad = 0;
    engine::Vec3 objPos{0, 0, 0};
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::MeshRenderer> cloneRenderer;
};

} // namespace scenery
