#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

Runtime& Component::runtime() const {
    return *object_->runtime();
}

void Component::invoke(std::string_view name, float seconds) {
    runtime().invoke(*this, name, seconds);
}

void Component::invokeMethod(std::function<void(Component&)> method, float seconds) {
    runtime().invoke(*this, std::move(method), seconds);
}

void Component::startRoutine(Routine routine) {
    runtime().startRoutine(*this, std::move(routine));
}

} // namespace engine
