#include "radio/RadioComponents.h"

#include "engine/core/Registry.h"

void registerRadioComponents(engine::Registry& /*registry*/) {}
