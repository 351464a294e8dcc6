// The light a scene is drawn in: the time of day of its sun, sky and lamps. The renderer lights the
// running scene by its first awake, enabled Lighting; a scene without one is drawn by day. At dusk
// and at night the lamps (emissive materials) glow.
#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string_view>

namespace engine {

enum class TimeOfDay { Day, Dusk, Night };

// The names scene files, settings and the command line use: "day", "dusk", "night".
inline constexpr std::string_view kTimeOfDayNames[] = {"day", "dusk", "night"};
std::optional<TimeOfDay> timeOfDayNamed(std::string_view name);
std::string_view nameOf(TimeOfDay time);

class Lighting : public Component {
public:
    TimeOfDay timeOfDay = TimeOfDay::Day;

    void awake() override;
    void onDestroy() override;

    // The time of day the running scene is drawn in.
    static TimeOfDay of(Runtime& runtime);
};

} // namespace engine
