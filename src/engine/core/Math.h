// Vector, rotation and colour types of the engine, and the Euler-angle convention every
// component relies on: degrees, applied z first, then x, then y; read back in [0, 360).
// World axes: x east, y up, z north; heading 0 faces +z and 90 faces +x.
#pragma once

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Whether two values hold the same bits: the test for "nothing changed" of the caches, where a -0
// or a NaN written counts as new (== calls -0 and 0 the same, and a NaN never the same).
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The rotation that applies z, then x, then y (degrees).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// A rotation whose forward axis (+z) points along `forward`, keeping `up` as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

} // namespace engine
