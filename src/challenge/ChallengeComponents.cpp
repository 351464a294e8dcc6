#include "challenge/ChallengeComponents.h"

#include "engine/core/Registry.h"

void registerChallengeComponents(engine::Registry& /*registry*/) {}
