#include "routes/RoutesComponents.h"

#include "engine/core/Registry.h"

void registerRoutesComponents(engine::Registry& /*registry*/) {}
