#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
} // namespace

Quat quatFromEuler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vec3 eulerFromQuat(const Quat& q) {
    // M = Ry * Rx * Rz; m(r, c) is row r, column c (glm stores columns).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int r, int c) { return m[c][r]; };
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else if (sinX > 0) {
        // looking straight down: only y - z is defined, so z is taken as 0
        y = std::atan2(at(0, 1), at(0, 0));
        z = 0;
    } else {
        y = std::atan2(-at(0, 1), at(0, 0));
        z = 0;
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f)
        return Quat(1, 0, 0, 0);
    const Vec3 f = forward / length;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vec3(0, 0, 1), f); // forward parallel to up: any right axis will do
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f); // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(basis));
}

} // namespace engine
