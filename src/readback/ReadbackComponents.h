#pragma once

namespace engine {
class Registry;
}

void registerReadbackComponents(engine::Registry& registry);
