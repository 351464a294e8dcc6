// Slow taxi: while Shift or a controller shoulder button is held, or while the HUD toggle is on,
// the vertical input (the "Vertical" axis and the on-screen stick's vertical) reads slowFactor
// of itself, so the aircraft taxis slower at the same turn rate and turns tighter. The sticks
// stay proportional. Runs before the driving step.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
}

class SlowTaxi : public engine::Component {
public:
    float slowFactor = 0.4f;                // share of the vertical input while slow
    std::string joystickName = "Movement";  // the on-screen stick to scale with the keys
    bool toggled = false;                   // the HUD toggle
    engine::Ref<engine::Image> toggleLight; // the toggle's image, lit while it is on
    engine::Color lightOn{1, 0.78f, 0.1f, 1};
    engine::Color lightOff{1, 1, 1, 1};

    void start() override;
    void update() override;
    void onDestroy() override;
    // The HUD toggle.
    void toggleSlowTaxi();
    bool slow() const;

private:
    void applyScale(float scale);
    void showToggle();
};
