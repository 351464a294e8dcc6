#include "scenery/GlidePathLights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scenery/LampColours.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace scenery {

void GlidePathLights::start() {
    const auto& children = gameObject().children();
    if (children.size() != angles.size())
        engine::log().error("GlidePathLights on '" + gameObject().name() +
                            "': " + std::to_string(angles.size()) + " angles for " +
                            std::to_string(children.size()) + " lamps");
    for (size_t i = 0; i < children.size() && i < angles.size(); ++i) {
        Lamp lamp;
        lamp.parts = lampsOf(*children[i]);
        lamp.at = lamp.parts.empty() ? children[i]->transform().position()
                                     : lamp.parts.front()->transform().position();
        lamp.angle = glm::radians(angles[i]);
        lamps_.push_back(std::move(lamp));
    }
}

void GlidePathLights::lateUpdate() {
    const engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera)
        return;
    const engine::Vec3 eye = camera->transform().position();
    for (Lamp& lamp : lamps_) {
        const engine::Vec3 d = eye - lamp.at;
        const int white = std::atan2(d.y, std::hypot(d.x, d.z)) > lamp.angle ? 1 : 0;
        if (white == lamp.white)
            continue;
        lamp.white = white;
        showColour(lamp.parts, white ? kLampWhite : kLampRed);
    }
}

} // namespace scenery
