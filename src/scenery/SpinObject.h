// Keeps an object spinning about its own axes, a propeller or a rotating beacon.
#pragma once

#include "engine/core/Component.h"

namespace scenery {

class SpinObject : public engine::Component {
public:
    // degrees per second about the object's own x, y and z axes
    float xSpeed = 0;
    float ySpeed = 100;
    float zSpeed = -2000;

    void update() override;
};

} // namespace scenery
