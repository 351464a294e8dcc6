// A viewpoint the renderer draws from: vertical field of view in degrees, clip distances in
// world units. The camera with the highest depth that is active draws last (on top).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 20000;
    int depth = 0;
    Color background{0.55f, 0.72f, 0.9f, 1};

    void awake() override;
    void onDestroy() override;

    // The active, enabled camera of greatest depth in the running scene, or null; of cameras of
    // equal depth the one that woke first (for a scene's own cameras: the first in scene order).
    // Cheap enough to ask every frame from every component that needs it.
    static Camera* main(Runtime& runtime);
};

} // namespace engine
