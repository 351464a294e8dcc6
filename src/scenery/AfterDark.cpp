/*
 * Shows one of two children, "day" or "night", by the scene's time of day, and leaves them alone
 * until that changes.
 */
#include "scenery/AfterDark.h"

#include "engine/core/SceneLookup.h"

namespace scenery {

void AfterDark::start() {
    day_ = gameObject().child("day");
    night_ = gameObject().child("night");
    if (!day_ || !night_)
        engine::reportMissing("AfterDark",
                              "\"" + gameObject().name() + "\" needs the children \"day\" and \"night\"");
    // dark_ is still empty here, so this call sets both children whatever the time.
    update();
}

void AfterDark::update() {
    const bool dark = engine::Lighting::of(runtime()) != engine::TimeOfDay::Day;
    if (dark_ == dark)
        return;
    dark_ = dark;
    if (day_)
        day_->setActive(!dark);
    if (night_)
        night_->setActive(dark);
}

} // namespace scenery
