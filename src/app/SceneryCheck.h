// Checks what an airport shows beside the judgement: its signs, wig-wags, buildings, parked
// aircraft, windsocks and the roads its vehicles drive on, against its zones, its pavement and the
// paths its challenges take. Each failure is one line naming the airport and the thing.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

class LayoutPlanner;

// One challenge's way: where the aircraft stands and the path planned from there to the finish.
struct PlannedWay {
    int level = 0;
    engine::Vec2 from{0, 0};
    std::vector<engine::Vec2> path;
};

// - buildings, parked aircraft, windsocks and service roads stand in no zone and on no runway or
//   taxiway, so the vehicles on the roads never enter a zone of any route;
// - signs stand off the pavement and in no runway or finish zone;
// - every holding position has a runway holding position sign on both sides, and its wig-wags
//   face the aircraft approaching it, on its side of the line, clear of the signs;
// - wherever a challenge's path turns at a junction from one zone into another, a sign before the
//   junction faces the arriving aircraft (a direction sign where it leaves a runway).
std::vector<std::string> checkScenery(const LayoutPlanner& planner, const std::string& airport,
                                      const std::vector<PlannedWay>& ways);
