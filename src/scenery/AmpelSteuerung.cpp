/*
 * Adds up frame time and flips one flag whenever the light's own interval has passed; the flag
 * decides which of the two child lamps is active. The children must be found before the first
 * switch, because switching does nothing while either is missing.
 */
#include "scenery/AmpelSteuerung.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace scenery {

namespace {
constexpr float kShortestInterval = 10; // plus 1 to 5 s drawn per light
}

void AmpelSteuerung::awake() {
    ampel_gruen = gameObject().child("ampel_gruen");
    ampel_rot = gameObject().child("ampel_rot");
    if (!ampel_gruen || !ampel_rot)
        engine::log().error("AmpelSteuerung on '" + gameObject().name() +
                            "' needs children named 'ampel_gruen' and 'ampel_rot'");
}

void AmpelSteuerung::start() {
    timer = 0;
    interval = engine::random().range(1.0f, 5.0f) + kShortestInterval;
    gruen = engine::random().range(0, 2) == 0;
    show();
}

void AmpelSteuerung::update() {
    timer += runtime().clock().delta();
    if (timer >= interval) {
        // Time past the interval is dropped, not carried into the next phase.
        timer = 0;
        gruen = !gruen;
        show();
    }
}

void AmpelSteuerung::show() {
    if (!ampel_gruen || !ampel_rot)
        return;
    ampel_gruen->setActive(gruen);
    ampel_rot->setActive(!gruen);
}

} // namespace scenery
