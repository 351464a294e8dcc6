/*
 * Every draw advances one shared generator state, so results depend on the seed and on all the
 * draws made before.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both of its ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::range(float min, float max) {
    if (max <= min)
        return min;
    // 24 random bits mapped onto [0, 1] so both ends can occur
    const auto bits = static_cast<uint32_t>(engine_() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

Vec3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are redrawn, so one call may use more than three
    // draws.
    for (;;) {
        const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Random& random() {
    static Random instance(std::random_device{}());
    return instance;
}

} // namespace engine
