/*
 * Setting a trigger updates state, history and game time together, repeats included.
 */
#include "engine/render/Animator.h"

#include "engine/core/Runtime.h"

namespace engine {

void Animator::setTrigger(const std::string& name) {
    state = name;
    triggers.push_back(name);
    stateChangedAt = runtime().clock().time();
}

} // namespace engine
