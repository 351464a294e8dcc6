// Vector, rotation and colour types of the engine, and the Euler-angle convention every
// component relies on: degrees, applied z first, then x, then y; read back in [0, 360).
// World axes: x east, y up, z north; heading 0 faces +z and 90 faces +x.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// The rotation that applies z, then x, then y (degrees).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// A rotation whose forward axis (+z) points along `forward`, keeping `up` as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

} // namespace engine
