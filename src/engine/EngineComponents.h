// Registers the engine's own component types (audio sources, colliders, UI, rendering data).
#pragma once

namespace engine {

class Registry;
void registerEngineComponents(Registry& registry);

} // namespace engine
