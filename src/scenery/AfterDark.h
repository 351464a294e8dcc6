// A thing that looks different after dark, such as a building's windows: its child "day" shows by
// day, its child "night" (lit windows) at dusk and at night, as the scene's Lighting says.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Lighting.h"

#include <optional>

namespace scenery {

class AfterDark : public engine::Component {
public:
    void start() override;
    // Switches only when the time of day changes.
    void update() override;

private:
    engine::Ref<engine::GameObject> day_, night_;
    std::optional<bool> dark_; // what shows now
};

} // namespace scenery
