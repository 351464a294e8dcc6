#include "ui/UiComponents.h"

#include "engine/core/Registry.h"

void registerUiComponents(engine::Registry& /*registry*/) {}
