// Light and air of the airfield, shared by the sky, the grass and every surface, for the time of
// day of the scene's Lighting: a hazy day, a dusk with a warm low sun under a darkening sky, and a
// night in which the lamps stand out, each in its halo.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Lighting.h"

namespace engine {

struct Environment {
    Vec3 sunDirection = glm::normalize(Vec3(-0.45f, 0.75f, -0.5f)); // towards the sun
    Vec3 sunColor{1.0f, 0.95f, 0.85f};
    Vec3 skyAmbient{0.52f, 0.58f, 0.66f};
    Vec3 groundAmbient{0.32f, 0.33f, 0.27f};
    Vec3 haze{0.78f, 0.84f, 0.9f};
    Vec3 zenith{0.23f, 0.43f, 0.78f};
    Vec3 darkGrass{0.25f, 0.36f, 0.15f};
    Vec3 brightGrass{0.38f, 0.50f, 0.21f};
    float hazeDistance = 3200; // world units at which about 63 % of a colour is haze
    float lampGlow = 0;        // strength of the halo round each lamp: none by day, 1 at night
    float signLight = 0;       // how bright the signs' faces are lit from inside: none by day
};

Environment environmentFor(TimeOfDay time);

} // namespace engine
