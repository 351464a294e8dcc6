#include "scenery/TowerRadar.h"

#include "engine/core/Runtime.h"

namespace scenery {

namespace {
constexpr float kDegreesPerSecond = 93;
}

// Shows the angle reached by the previous frame, then turns on.
void TowerRadar::update() {
    transform().setLocalEulerAngles({0, angle, 0});
    angle += runtime().clock().delta() * kDegreesPerSecond;
    if (angle >= 360)
        angle -= 360;
}

} // namespace scenery
