#include "scenery/RunwayLightColours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "scenery/LampColours.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace scenery {

void RunwayLightColours::start() {
    if (ends.size() != 2 || ends[0] == ends[1]) {
        engine::log().error("RunwayLightColours on '" + gameObject().name() +
                            "': needs the runway's two ends");
        return;
    }
    from_ = ends[0];
    length_ = glm::distance(ends[0], ends[1]);
    direction_ = (ends[1] - ends[0]) / length_;
    if (centreLights)
        addLamps(*centreLights, Kind::Centre);
    if (edgeLights)
        addLamps(*edgeLights, Kind::Edge);
}

void RunwayLightColours::addLamps(const engine::GameObject& group, Kind kind) {
    const float coded = kind == Kind::Centre ? std::max(redWithin, alternateWithin) : cautionWithin;
    bool odd = false;
    for (const auto& fitting : group.children()) {
        const engine::Vec3 p = fitting->transform().position();
        Lamp lamp{glm::dot(engine::Vec2(p.x, p.z) - from_, direction_), kind, odd, lampsOf(*fitting),
                  nullptr};
        odd = !odd;
        if (lamp.along < coded || length_ - lamp.along < coded) // white both ways: leave it be
            lamps_.push_back(std::move(lamp));
    }
}

const engine::Color& RunwayLightColours::colourFor(const Lamp& lamp, float remaining) const {
    if (lamp.kind == Kind::Edge)
        return remaining < cautionWithin ? kLampYellow : kLampWhite;
    if (remaining < redWithin || (remaining < alternateWithin && lamp.odd))
        return kLampRed;
    return kLampWhite;
}

void RunwayLightColours::lateUpdate() {
    const engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera || lamps_.empty())
        return;
    const engine::Vec3 eye = camera->transform().position();
    const float eyeAlong = glm::dot(engine::Vec2(eye.x, eye.z) - from_, direction_);
    for (Lamp& lamp : lamps_) {
        // short of the lamp the eye looks on towards ends[1], past it back towards ends[0]
        const float remaining = eyeAlong < lamp.along ? length_ - lamp.along : lamp.along;
        const engine::Color& colour = colourFor(lamp, remaining);
        if (&colour == lamp.shown)
            continue;
        lamp.shown = &colour;
        showColour(lamp.parts, colour);
    }
}

} // namespace scenery
