#include "app/GameComponents.h"

#include "challenge/ChallengeComponents.h"
#include "control/ControlComponents.h"
#include "engine/EngineComponents.h"
#include "engine/core/TypeRegistration.h"
#include "radio/RadioComponents.h"
#include "readback/ReadbackComponents.h"
#include "routes/RoutesComponents.h"
#include "scenery/SceneryComponents.h"
#include "ui/UiComponents.h"

void registerGameComponents(engine::Registry& registry) {
    if (registry.find("AudioSource"))
        return;
    engine::registerEngineComponents(registry);
    registerRadioComponents(registry);
    registerRoutesComponents(registry);
    registerChallengeComponents(registry);
    registerControlComponents(registry);
    registerSceneryComponents(registry);
    registerUiComponents(registry);
    registerReadbackComponents(registry);
}
