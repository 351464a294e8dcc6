// The engine's one random generator. Seedable so that a `--seed` run repeats exactly.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    // Integer in [min, max): range(1, 8) gives 1..7. Returns min when the range is empty.
    int range(int min, int max);
    // Float in [min, max], both ends included.
    float range(float min, float max);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    // A point inside the sphere of radius 1.
    Vec3 insideUnitSphere();

private:
    std::mt19937_64 engine_;
};

// The process-wide generator used by the game components.
Random& random();

} // namespace engine
