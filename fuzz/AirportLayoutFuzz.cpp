// Feeds arbitrary bytes to the airport layout reader; what it accepts goes on to the autopilot's
// planner (the network built, the first challenges of its airport planned from the centre) and
// to the content check's scenery rules. Nothing may crash, hang or leak.
#include "airport/AirportLayout.h"
#include "app/LayoutPlanner.h"
#include "app/SceneryCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto layout = airport::parseAirportLayout(std::string(reinterpret_cast<const char*>(data), size),
                                              "fuzz.json", error);
    if (!layout)
        return 0;
    const LayoutPlanner planner(*layout);
    std::vector<PlannedWay> ways;
    const engine::Vec2 from = layout->centre.value_or(engine::Vec2(0, 0));
    for (int level = 1; level <= 2; ++level)
        ways.push_back({level, from, planner.plan(layout->airport, level, from)});
    (void)checkScenery(planner, layout->airport, ways);
    return 0;
}
