#include "app/LayoutAutopilot.h"

#include "app/LayoutPlanner.h"

std::unique_ptr<Autopilot> startLayoutAutopilot(engine::Runtime& runtime,
                                                const std::filesystem::path& contentDir,
                                                const std::string& code, std::ostream& out,
                                                std::string& error) {
    auto planner = LayoutPlanner::load(contentDir / "airports" / (code + ".json"), error);
    if (!planner)
        return nullptr;
    auto shared = std::make_shared<const LayoutPlanner>(std::move(*planner));
    return std::make_unique<Autopilot>(
        runtime, code,
        [shared](const std::string& airport, int level, engine::Vec2 from, float heading) {
            return shared->plan(airport, level, from, heading);
        },
        out);
}
