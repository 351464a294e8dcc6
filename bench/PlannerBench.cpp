// The autopilot's planner on one taxiway of N points (the network built, then one challenge
// planned along it), beside the floor: one pass over the same points. The ratio should stay flat
// as N grows by tens: the planner's cost follows the size of the layout, not its square.
#include "app/LayoutPlanner.h"

#include <benchmark/benchmark.h>

namespace {

// CYBW level 1 allows "alpha 3" and "alpha 4" and ends in "finish 1": three zones along a straight
// line of `points` centre-line points, 2000 units long.
airport::AirportLayout straightLine(int points) {
    airport::AirportLayout layout;
    layout.airport = "CYBW";
    airport::LayoutTaxiway alpha{"Alpha", 18, {}};
    for (int i = 0; i < points; ++i)
        alpha.centreline.push_back({2000.0f * static_cast<float>(i) / static_cast<float>(points - 1), 0});
    layout.taxiways.push_back(alpha);
    layout.zones = {{"alpha 3", "Taxiway", "Alpha 3", {{500, 0}, 1000, 30, 90}},
                    {"alpha 4", "Taxiway", "Alpha 4", {{1450, 0}, 900, 30, 90}},
                    {"finish 1", "Finish", "finish 1", {{1950, 0}, 40, 30, 90}}};
    return layout;
}

void PlanAlongALine(benchmark::State& state) {
    const airport::AirportLayout layout = straightLine(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LayoutPlanner planner(layout);
        benchmark::DoNotOptimize(planner.plan("CYBW", 1, {10, 0}));
    }
    state.SetComplexityN(state.range(0));
}

void FloorOnePassOverThePoints(benchmark::State& state) {
    const airport::AirportLayout layout = straightLine(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float length = 0;
        const auto& line = layout.taxiways.front().centreline;
        for (size_t i = 0; i + 1 < line.size(); ++i)
            length += glm::distance(line[i], line[i + 1]);
        benchmark::DoNotOptimize(length);
    }
}

} // namespace

BENCHMARK(PlanAlongALine)
    ->RangeMultiplier(10)
    ->Range(200, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(FloorOnePassOverThePoints)->RangeMultiplier(10)->Range(200, 20000);

BENCHMARK_MAIN();
