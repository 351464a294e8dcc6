// Registers the component types of this folder with the engine.
#pragma once

namespace engine {
class Registry;
}

void registerChallengeComponents(engine::Registry& registry);
