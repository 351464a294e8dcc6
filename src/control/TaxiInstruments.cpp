#include "control/TaxiInstruments.h"

#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kKnotsPerMetrePerSecond = 1.943844f;
}

std::string TaxiInstruments::headingReadout(float headingDegrees) {
    int heading = static_cast<int>(std::lround(headingDegrees)) % 360;
    if (heading <= 0)
        heading += 360;
    char text[16];
    std::snprintf(text, sizeof text, "HDG %03d", heading);
    return text;
}

std::string TaxiInstruments::speedReadout(float metresPerSecond) {
    return "GS " + std::to_string(std::lround(std::fabs(metresPerSecond) * kKnotsPerMetrePerSecond)) + " KT";
}

void TaxiInstruments::start() {
    // Otherwise the first frame would measure a move from the origin.
    if (aircraft)
        last_ = aircraft->position();
}

void TaxiInstruments::lateUpdate() {
    if (!aircraft)
        return;
    const engine::Vec3 now = aircraft->position();
    const float dt = runtime().clock().delta();
    const engine::Vec3 moved = now - last_;
    last_ = now;
    speed_ = dt > 0 ? std::hypot(moved.x, moved.z) / dt : 0.0f;
    const auto* orbit = orbit_.on(aircraft->gameObject());
    const bool flyingIn = orbit && orbit->flyingIn();
    if (speed_ > jumpSpeed || flyingIn)
        speed_ = 0;
    // The rig circles and turns towards the aircraft during the fly-in: its heading is no
    // aircraft's, so the readout stays blank until the player has the controls.
    if (headingText && flyingIn) {
        headingText->text.clear();
        shownVersion_ = 0;
    } else if (headingText && aircraft->version() != shownVersion_) {
        // written again only when it may read differently
        headingText->text = headingReadout(aircraft->eulerAngles().y - magneticVariation);
        shownVersion_ = aircraft->version();
    }
    if (speedText && speed_ != shownSpeed_) {
        speedText->text = speedReadout(speed_);
        shownSpeed_ = speed_;
    }
}
