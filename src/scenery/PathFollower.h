// A vehicle driving round a service road: it moves along a path of ground points at a steady
// speed, facing the way it goes, round and round when the path closes on itself (first point
// equal to the last), else to its end and back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace scenery {

class PathFollower : public engine::Component {
public:
    std::vector<engine::Vec2> points; // world (x, z), two or more
    float speed = 6;                  // units per second
    float startDistance = 0;          // where along the path it starts, units from the first point

    void start() override;
    void update() override;

    // Where the vehicle stands `distance` units along its way, and its heading (compass degrees);
    // valid after start-up.
    struct Pose {
        engine::Vec2 at;
        float heading;
    };
    Pose poseAt(float distance) const;

private:
    void place();

    std::vector<float> legs_; // length of each stretch between two points
    float length_ = 0;        // of the path, one way
    float round_ = 1;         // one round: the length when the path is closed, there and back when not
    float travelled_ = 0;     // units since the first point, within one round
    bool closed_ = false;
    // The heading last set and the transform's version just after: along a straight stretch the
    // turn stays as it is, unless something else moved the vehicle meanwhile.
    float placedHeading_ = 0;
    uint64_t placedVersion_ = 0;
};

} // namespace scenery
