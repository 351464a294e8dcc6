// Registers the component types of this folder with the engine.
#pragma once

namespace engine {
class Registry;
}

void registerRoutesComponents(engine::Registry& registry);
