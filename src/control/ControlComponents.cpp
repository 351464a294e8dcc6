#include "control/ControlComponents.h"

#include "engine/core/Registry.h"

void registerControlComponents(engine::Registry& /*registry*/) {}
