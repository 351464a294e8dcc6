// The stop bars of a real airport scene (CYBW as the game loads it) follow the clearance of each
// challenge: lit, and dark where the clearance takes the aircraft across them onto the runway.
#include "routes/StopBar.h"

#include "challenge/GameManager.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The stop bar guarding `runway` from `taxiway`, or null.
StopBar* barBetween(TestRuntime& t, const std::string& taxiway, const std::string& runway) {
    for (const auto& group : t.find("Stop bars")->children())
        if (auto* bar = group->getComponent<StopBar>();
            bar && holds(bar->taxiwayZones, taxiway) && holds(bar->runwayZones, runway))
            return bar;
    return nullptr;
}

bool lit(const StopBar& bar) {
    return bar.gameObject().child("lit")->activeSelf() && !bar.gameObject().child("dark")->activeSelf();
}

TEST(StopBar, DarkOnlyWhereTheClearanceCrossesTheRunway) {
    TestRuntime t{repositoryContentDir()};
    ASSERT_TRUE(t.load("CYBW"));
    t.step();
    StopBar* alpha4 = barBetween(t, "alpha 4", "runway 08-26");
    StopBar* alpha5 = barBetween(t, "alpha 5", "runway 08-26");
    StopBar* charlie4 = barBetween(t, "charlie 4", "runway 08-26");
    StopBar* alphaTwo = barBetween(t, "alpha two", "runway 35-17");
    ASSERT_TRUE(alpha4 && alpha5 && charlie4 && alphaTwo);
    const auto everyBar = t.find("Stop bars")->children().size();

    struct Case {
        int level;
        std::vector<StopBar*> dark;
    };
    // level 1 holds short of 08 at Alpha 4; level 2 crosses 08 from Alpha 4 to Alpha 5 and holds
    // short of 17 at Alpha 2; level 3 keeps to the taxiways
    const std::vector<Case> cases = {{1, {}}, {2, {alpha4, alpha5}}, {3, {}}};
    GameManager* game = t.component<GameManager>("scripts");
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        while (game->gameLevel < c.level)
            game->loadNextLevel();
        t.step();
        size_t darkBars = 0;
        for (const auto& group : t.find("Stop bars")->children())
            if (auto* bar = group->getComponent<StopBar>(); bar && !lit(*bar))
                ++darkBars;
        EXPECT_EQ(darkBars, c.dark.size()) << "of " << everyBar;
        for (StopBar* bar : c.dark)
            EXPECT_FALSE(lit(*bar)) << bar->gameObject().name();
        EXPECT_TRUE(lit(*charlie4));
        EXPECT_TRUE(lit(*alphaTwo)) << "the route takes Alpha 2 but holds short of 17";
    }
    EXPECT_EQ(t.log.errorCount(), 0u);
}

} // namespace
