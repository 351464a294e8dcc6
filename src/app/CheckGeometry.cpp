#include "app/CheckGeometry.h"

#include <cmath>
#include <sstream>

std::string where(engine::Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

float headingOf(engine::Vec2 direction) {
    return glm::degrees(std::atan2(direction.x, direction.y));
}

float angleBetween(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}
