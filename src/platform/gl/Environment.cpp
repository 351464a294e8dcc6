#include "platform/gl/Environment.h"

#include <algorithm>

namespace engine {

namespace {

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
    n.daylight = 0;
    return n;
}

Vec3 mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

} // namespace

Environment environmentFor(const Color& background) {
    const float luminance = 0.3f * background.r + 0.59f * background.g + 0.11f * background.b;
    const float t = std::clamp((luminance - 0.08f) / 0.5f, 0.0f, 1.0f);
    const Environment day, dark = night();
    Environment e;
    e.sunDirection = glm::normalize(mix(dark.sunDirection, day.sunDirection, t));
    e.sunColor = mix(dark.sunColor, day.sunColor, t);
    e.skyAmbient = mix(dark.skyAmbient, day.skyAmbient, t);
    e.groundAmbient = mix(dark.groundAmbient, day.groundAmbient, t);
    e.haze = mix(dark.haze, day.haze, t);
    e.zenith = mix(dark.zenith, day.zenith, t);
    e.darkGrass = mix(dark.darkGrass, day.darkGrass, t);
    e.brightGrass = mix(dark.brightGrass, day.brightGrass, t);
    e.hazeDistance = dark.hazeDistance + (day.hazeDistance - dark.hazeDistance) * t;
    e.daylight = t;
    return e;
}

} // namespace engine
