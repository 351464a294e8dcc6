#include "app/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/core/Registry.h"

void registerGameComponents(engine::Registry& registry) {
    if (registry.find("AudioSource"))
        return;
    engine::registerEngineComponents(registry);
}
