#include "ui/BackdropOrbit.h"

#include "engine/core/Runtime.h"

#include <cmath>
#include <numbers>

void BackdropOrbit::start() {
    angle_ = startAngle;
    place();
}

void BackdropOrbit::update() {
    angle_ += degreesPerSecond * runtime().clock().delta();
    place();
}

void BackdropOrbit::place() {
    const float a = angle_ * std::numbers::pi_v<float> / 180;
    transform().setPosition(centre + engine::Vec3(std::sin(a) * radius, height, -std::cos(a) * radius));
    transform().lookAt(centre);
}
