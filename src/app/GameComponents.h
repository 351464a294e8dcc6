// Registers every component type of the engine and the game, once.
#pragma once

namespace engine {
class Registry;
}

void registerGameComponents(engine::Registry& registry);
