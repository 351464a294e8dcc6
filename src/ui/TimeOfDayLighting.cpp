/*
 * The setting is applied at awake and compared again on each update, but the scene is written to
 * only when the choice differs from the one last applied.
 */
#include "ui/TimeOfDayLighting.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "scenery/AirfieldLights.h"
#include "ui/AppSettings.h"

// Before any start-up, so the lights are set before the flares first look at them.
void TimeOfDayLighting::awake() {
    lighting = gameObject().getComponent<engine::Lighting>();
    if (!lighting)
        engine::log().error("TimeOfDayLighting on '" + gameObject().name() +
                            "' needs a Lighting on the same object");
    if (engine::GameObject* lights = runtime().scene().find("AirfieldLights"))
        airfieldLights = lights->getComponent<scenery::AirfieldLights>();
    apply();
}

void TimeOfDayLighting::update() {
    apply();
}

void TimeOfDayLighting::apply() {
    const engine::TimeOfDay chosen = appSettings(runtime().scenes().contentDir()).timeOfDay;
    // `applied` starts empty, so the first pass with a Lighting writes even if the choice is Day.
    // Without a Lighting, the airfield lights are not switched either.
    if (!lighting || applied == chosen)
        return;
    applied = chosen;
    lighting->timeOfDay = chosen;
    if (airfieldLights)
        airfieldLights->airfieldLightsOn = chosen != engine::TimeOfDay::Day;
}
