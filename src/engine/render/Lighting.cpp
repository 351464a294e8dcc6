/*
 * Converts times of day to and from names, and finds a runtime's light in one list shared by all
 * runtimes. Each Lighting is listed from awake to onDestroy.
 */
#include "engine/render/Lighting.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Every awake Lighting of every runtime, in the order they woke; main thread only.
std::vector<Lighting*>& awakeLightings() {
    static std::vector<Lighting*> lightings;
    return lightings;
}
} // namespace

std::optional<TimeOfDay> timeOfDayNamed(std::string_view name) {
    // The index is cast to the enum, so kTimeOfDayNames must keep the order of TimeOfDay: "dusk"
    // matches at 1, which is Dusk.
    for (size_t i = 0; i < std::size(kTimeOfDayNames); ++i)
        if (kTimeOfDayNames[i] == name)
            return static_cast<TimeOfDay>(i);
    return std::nullopt;
}

std::string_view nameOf(TimeOfDay time) {
    const auto i = static_cast<size_t>(time);
    return i < std::size(kTimeOfDayNames) ? kTimeOfDayNames[i] : "unknown";
}

void Lighting::awake() {
    awakeLightings().push_back(this);
}

void Lighting::onDestroy() {
    std::erase(awakeLightings(), this);
}

TimeOfDay Lighting::of(Runtime& runtime) {
    for (const Lighting* l : awakeLightings())
        if (l->gameObject().runtime() == &runtime && l->isActiveAndEnabled())
            return l->timeOfDay;
    return TimeOfDay::Day;
}

} // namespace engine
