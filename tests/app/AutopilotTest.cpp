// The autopilot driving the real game on the small challenge scene: two challenges along a
// straight line of zones, clean, then a stop where its planner knows no route.
#include "app/Autopilot.h"

#include "challenge/ChallengeScene.h"
#include "challenge/GameManager.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// A line of zones running west from the level 1 start: both challenges of the first assignment
// are on their route the whole way.
ChallengeSceneSpec cleanLine() {
    ChallengeSceneSpec setup;
    setup.zones = {
        {"alpha 3", "Alpha 3", "Taxiway", {33835, 2, 2127}, {40, 6, 40}},
        {"alpha 4", "Alpha 4", "Taxiway", {33795, 2, 2127}, {40, 6, 40}},
        {"finish 1", "finish 1", "Finish", {33765, 2, 2127}, {20, 6, 40}},
        {"runway 08-26", "08-26", "Runway", {33735, 2, 2127}, {40, 6, 40}},
        {"alpha 5", "Alpha 5", "Taxiway", {33695, 2, 2127}, {40, 6, 40}},
        {"finish 2", "finish 2", "Finish", {33665, 2, 2127}, {20, 6, 40}},
    };
    return setup;
}

std::vector<engine::Vec2> westToFinish(const std::string&, int level, engine::Vec2, float) {
    if (level == 1)
        return {{33765, 2127}};
    if (level == 2)
        return {{33665, 2127}};
    return {};
}

} // namespace

TEST(Autopilot, DrivesChallengesCleanThroughTheRealFlow) {
    Visit visit(cleanLine());
    std::ostringstream lines;
    Autopilot pilot(*visit.t.runtime, "CYBW", westToFinish, lines);
    for (int frame = 0; frame < 60 * 300 && !pilot.finished(); ++frame) {
        pilot.beforeFrame();
        visit.t.step();
    }
    ASSERT_TRUE(pilot.finished());
    EXPECT_EQ(pilot.result().challenges, 2);
    EXPECT_EQ(pilot.result().taxiErrors, 0);
    EXPECT_EQ(pilot.result().incursions, 0);
    EXPECT_NE(pilot.result().failure.find("no route for CYBW level 3"), std::string::npos)
        << pilot.result().failure;
    EXPECT_NE(lines.str().find("autopilot CYBW challenge 1: 0 taxi errors, 0 runway incursions"),
              std::string::npos)
        << lines.str();
    EXPECT_NE(lines.str().find("autopilot CYBW challenge 2: 0 taxi errors"), std::string::npos)
        << lines.str();
    EXPECT_FALSE(pilot.result().clean());
    EXPECT_EQ(pilot.summary().rfind(
                  "autopilot CYBW: 2/20 challenges, 0 taxi errors, 0 runway incursions, game time ", 0),
              0u)
        << pilot.summary();
}
