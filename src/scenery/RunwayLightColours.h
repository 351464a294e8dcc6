// The colour coding of a runway's lights for the eye that sees them. A runway lamp shines both
// ways along the runway, each face coloured for traffic heading away from it: so the eye sees the
// colour for the end ahead of it. Centre line lamps are red within `redWithin` of that end, red and
// white in turn within `alternateWithin`, white farther off; edge lamps are yellow within
// `cautionWithin` of it (the caution zone of an instrument runway; 0: none), white elsewhere.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace scenery {

class RunwayLightColours : public engine::Component {
public:
    std::vector<engine::Vec2> ends;                              // the runway's two ends, world (x, z)
    engine::Ref<engine::GameObject> centreLights, edgeLights;    // their children are the fittings
    float redWithin = 0, alternateWithin = 0, cautionWithin = 0; // world units from the end ahead

    void start() override;
    // Recolours a lamp only when the main camera passes it along the runway.
    void lateUpdate() override;

private:
    enum class Kind { Centre, Edge };
    struct Lamp {
        float along = 0; // from ends[0]
        Kind kind = Kind::Centre;
        bool odd = false; // every other centre line lamp
        std::vector<engine::MeshRenderer*> parts;
        const engine::Color* shown = nullptr;
    };
    void addLamps(const engine::GameObject& group, Kind kind);
    // What `lamp` shows to an eye that has `remaining` world units to the end ahead of it.
    const engine::Color& colourFor(const Lamp& lamp, float remaining) const;

    engine::Vec2 from_{0, 0}, direction_{0, 1};
    float length_ = 0;
    std::vector<Lamp> lamps_; // only those whose colour can change
};

} // namespace scenery
