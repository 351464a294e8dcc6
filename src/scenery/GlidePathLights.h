// A glide-path unit beside a runway's landing end: lamps in a row from the runway outward, each
// white to an eye above its angle and red to one below it. On a 3 degree glide path a pilot sees
// the two lamps nearest the runway red and the outer two white; from a taxiing aircraft, far below
// every angle, all of them red.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace scenery {

class GlidePathLights : public engine::Component {
public:
    // Degrees above the horizontal at which each lamp turns from red to white, one a child of this
    // object in order (the lamp nearest the runway first).
    std::vector<float> angles{3.5f, 3.17f, 2.83f, 2.5f};

    void start() override;
    // Recolours a lamp only when the main camera crosses its angle.
    void lateUpdate() override;

private:
    struct Lamp {
        engine::Vec3 at{0, 0, 0}; // the lens
        float angle = 0;          // radians
        std::vector<engine::MeshRenderer*> parts;
        int white = -1; // what it shows: 1 white, 0 red, -1 not yet set
    };
    std::vector<Lamp> lamps_;
};

} // namespace scenery
