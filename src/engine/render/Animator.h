// Animation triggers by name. The scene names the states an object can show (a door's "open"
// and "close"); setting a trigger makes that state current, and the renderer plays it.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    std::string state;                 // the last trigger set; empty before any
    std::vector<std::string> triggers; // every trigger set, in order (for the renderer and tests)
    double stateChangedAt = 0;         // game time of the last trigger

    void setTrigger(const std::string& name);
};

} // namespace engine
