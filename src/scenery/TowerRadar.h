// The tower's radar antenna, turning about its vertical axis at 93 degrees per second.
#pragma once

#include "engine/core/Component.h"

namespace scenery {

class TowerRadar : public engine::Component {
public:
    void update() override;

private:
    float angle = 0; // degrees, in [0, 360)
};

} // namespace scenery
