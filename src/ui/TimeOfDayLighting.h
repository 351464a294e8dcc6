// Lights a scene for the time of day the player chose for the visit (the app's settings): sets
// the Lighting on its own object and switches the airfield lights on at dusk and at night (the
// controller on the object named "AirfieldLights", where the scene has one). It follows the
// setting while the scene runs, so the menu's backdrop changes as the player chooses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Lighting.h"

#include <optional>

namespace scenery {
class AirfieldLights;
}

class TimeOfDayLighting : public engine::Component {
public:
    void awake() override;
    void update() override;

private:
    void apply();

    engine::Ref<engine::Lighting> lighting;
    engine::Ref<scenery::AirfieldLights> airfieldLights;
    std::optional<engine::TimeOfDay> applied; // what the scene shows now
};
