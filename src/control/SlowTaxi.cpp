/*
 * Chooses the vertical input scale each frame and writes it to both the axis and the on-screen
 * stick, while the HUD toggle flips a flag and recolours its light.
 */
#include "control/SlowTaxi.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/VirtualJoystick.h"

void SlowTaxi::start() {
    // Makes the light match a toggle that was already set before start.
    showToggle();
}

bool SlowTaxi::slow() const {
    const engine::Input& input = runtime().input();
    using engine::Key;
    return toggled || input.key(Key::LeftShift) || input.key(Key::RightShift) ||
           input.key(Key::JoystickLeftShoulder) || input.key(Key::JoystickRightShoulder);
}

void SlowTaxi::update() {
    applyScale(slow() ? slowFactor : 1.0f);
}

void SlowTaxi::onDestroy() {
    // The scale lives in the runtime's input, so it would outlast this component if it were not
    // reset.
    applyScale(1);
}

void SlowTaxi::applyScale(float scale) {
    engine::Input& input = runtime().input();
    input.setAxisScale("Vertical", scale);
    if (engine::VirtualJoystick* stick = input.joystick(joystickName))
        stick->verticalScale = scale;
}

void SlowTaxi::toggleSlowTaxi() {
    toggled = !toggled;
    showToggle();
}

void SlowTaxi::showToggle() {
    if (toggleLight)
        toggleLight->color = toggled ? lightOn : lightOff;
}
