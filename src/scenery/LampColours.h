// The colours a light fitting shows: its lit parts are the emissive meshes below it (the near
// model and the far one), and the halo round each follows their colour.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

namespace scenery {

// The colours of airfield lamps, as the fittings' prefabs have them.
inline constexpr engine::Color kLampWhite{1.0f, 0.96f, 0.86f, 1.0f};
inline constexpr engine::Color kLampRed{1.0f, 0.12f, 0.06f, 1.0f};
inline constexpr engine::Color kLampYellow{1.0f, 0.78f, 0.12f, 1.0f};

// The emissive mesh renderers in `fitting` and below it.
std::vector<engine::MeshRenderer*> lampsOf(engine::GameObject& fitting);
// Makes every one of `lamps` shine in `colour`.
void showColour(const std::vector<engine::MeshRenderer*>& lamps, const engine::Color& colour);

} // namespace scenery
