#include "scenery/SceneryComponents.h"

#include "engine/core/Registry.h"

void registerSceneryComponents(engine::Registry& /*registry*/) {}
