#include "scenery/SpinObject.h"

#include "engine/core/Runtime.h"

namespace scenery {

void SpinObject::update() {
    transform().rotate(engine::Vec3(xSpeed, ySpeed, zSpeed) * runtime().clock().delta(), engine::Space::Self);
}

} // namespace scenery
