// Circles the menu's camera slowly around a point of the airfield behind the menu, always
// looking at it, so the background is a moving view rather than a still picture.
#pragma once

#include "engine/core/Component.h"

class BackdropOrbit : public engine::Component {
public:
    engine::Vec3 centre{0, 0, 0}; // the point looked at
    float radius = 300;           // metres from the centre, horizontally
    float height = 60;            // metres above the centre
    float degreesPerSecond = 3;   // positive: counter-clockwise seen from above
    float startAngle = 0;         // degrees, 0 = south of the centre

    void start() override;
    void update() override;

private:
    void place();
    float angle_ = 0;
};
