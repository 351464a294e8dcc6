#include "platform/gl/Environment.h"

namespace engine {

namespace {

Environment dusk() {
    Environment d;
    d.sunDirection = glm::normalize(Vec3(-0.8f, 0.12f, -0.35f)); // low in the west
    d.sunColor = {1.0f, 0.6f, 0.28f};
    d.skyAmbient = {0.48f, 0.44f, 0.54f};
    d.groundAmbient = {0.24f, 0.2f, 0.18f};
    d.haze = {0.66f, 0.52f, 0.5f};
    d.zenith = {0.12f, 0.17f, 0.36f};
    d.darkGrass = {0.25f, 0.33f, 0.15f};
    d.brightGrass = {0.34f, 0.42f, 0.19f};
    d.hazeDistance = 2800;
    d.lampGlow = 0.6f;
    d.signLight = 0.75f;
    return d;
}

Environment night() {
    Environment n;
    n.sunDirection = glm::normalize(Vec3(0.3f, 0.6f, 0.4f)); // the moon
    n.sunColor = {0.10f, 0.11f, 0.15f};
    n.skyAmbient = {0.07f, 0.08f, 0.12f};
    n.groundAmbient = {0.03f, 0.03f, 0.04f};
    n.haze = {0.045f, 0.055f, 0.085f};
    n.zenith = {0.01f, 0.015f, 0.04f};
    n.darkGrass = {0.16f, 0.22f, 0.13f};
    n.brightGrass = {0.2f, 0.26f, 0.15f};
    n.hazeDistance = 2600;
    n.lampGlow = 1;
    n.signLight = 0.85f;
    return n;
}

} // namespace

Environment environmentFor(TimeOfDay time) {
    switch (time) {
    case TimeOfDay::Dusk:
        return dusk();
    case TimeOfDay::Night:
        return night();
    default:
        return {};
    }
}

} // namespace engine
