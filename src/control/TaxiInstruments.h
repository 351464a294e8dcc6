// The taxiing readouts beside the heading indicator: the magnetic heading as three digits
// ("HDG 268", the rig's yaw less the airport's magnetic variation, so that lined up on runway 08
// it reads about 080) and
// the ground speed in knots ("GS 12 KT"), both of the driven rig. The speed is measured from the
// rig's movement over the frame; during a fly-in, and on a jump (a new start pose, the return
// into the permitted area), it reads 0. During a fly-in the heading reads nothing.
#pragma once

#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

class OrbitApproachAndDelete;

class TaxiInstruments : public engine::Component {
public:
    engine::Ref<engine::Transform> aircraft; // the driven rig
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> speedText;
    float jumpSpeed = 100;       // units per second above which a move is a jump, not taxiing
    float magneticVariation = 0; // degrees east of true north a compass points here (the layout's)

    void start() override;
    void lateUpdate() override;

    // Scene units (metres) per second over the ground, as of the last frame.
    float groundSpeed() const { return speed_; }

    // "HDG 268" for a heading of 268 degrees; north reads 360, as on a compass.
    static std::string headingReadout(float headingDegrees);
    // "GS 12 KT" for 6.2 metres per second.
    static std::string speedReadout(float metresPerSecond);

private:
    engine::Vec3 last_{0, 0, 0};
    float speed_ = 0;
    // What the readouts were last written for: the aircraft's transform version, the speed.
    uint64_t shownVersion_ = 0;
    float shownSpeed_ = -1;
    engine::CachedComponent<OrbitApproachAndDelete> orbit_; // on the aircraft
};
