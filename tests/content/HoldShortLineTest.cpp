// Hold short means hold short: at every holding position of the four airports, the aircraft is
// driven along the taxiway's centre line until its nose stands half a unit before the solid lines,
// and once more until it stands half a unit past them. Before the line a challenge that ends there
// is a success and nothing is judged; past it, the runway's zone counts an incursion. At every
// intermediate holding position (short of a taxiway) the same stop before its line ends the challenge
// and one past it does not.
#include "app/LayoutPlanner.h"
#include "challenge/GameManager.h"
#include "control/CameraControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/input/Input.h"
#include "routes/RouteTables.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using engine::Vec2;

namespace {

constexpr float kMargin = 0.5f;  // the nose this far before or past the line
constexpr float kRunUp = 25;     // the aircraft sets off this far before where it stops
constexpr float kCreep = 1e-3f;  // the stick nudged: moving, by millimetres a second
constexpr float kRollOut = 0.1f; // seconds creeping at the stop
constexpr float kStandStill = 1; // seconds standing at the stop

struct HoldCase {
    const char* airport;
    size_t hold;
    bool taxiway; // an intermediate holding position, else a runway's
};

std::vector<HoldCase> everyHold(bool taxiway) {
    std::vector<HoldCase> cases;
    for (const char* code : {"CYBW", "CYXX", "CYPK", "CYYJ"}) {
        std::string error;
        const auto planner =
            LayoutPlanner::load(repositoryContentDir() / "airports" / (std::string(code) + ".json"), error);
        const size_t holds = !planner  ? 0
                             : taxiway ? planner->layout().taxiwayHolds.size()
                                       : planner->layout().holdShortLines.size();
        for (size_t i = 0; i < holds; ++i)
            cases.push_back({code, i, taxiway});
    }
    return cases;
}

class HoldShortLine : public ::testing::TestWithParam<HoldCase> {
protected:
    void SetUp() override {
        std::string error;
        planner = LayoutPlanner::load(
            repositoryContentDir() / "airports" / (std::string(GetParam().airport) + ".json"), error);
        ASSERT_TRUE(planner) << error;
        std::ostringstream s;
        s << GetParam().airport;
        if (GetParam().taxiway) {
            const auto& hold = planner->layout().taxiwayHolds.at(GetParam().hold);
            line = hold.at;
            heading = hold.heading;
            finishBefore = 3; // its finish ends the nose's length short of it
            s << " intermediate holding position (" << hold.at.x << ", " << hold.at.y << ") short of "
              << hold.taxiway;
        } else {
            const auto& hold = planner->layout().holdShortLines.at(GetParam().hold);
            line = airport::holdingLine(hold);
            heading = hold.heading;
            s << " holding position (" << hold.at.x << ", " << hold.at.y << ") of runway " << hold.runway;
        }
        forward = airport::headingDirection(heading);
        where = s.str();
    }

    const airport::LayoutZone* zoneNamed(std::string_view name) const {
        for (const auto& z : planner->zones())
            if (z.object == name)
                return &z;
        return nullptr;
    }

    // The challenge whose finish lies just short of the line, else 0.
    int levelFinishingHere() const {
        for (int level = 1; level <= 20; ++level)
            if (const airport::LayoutZone* finish = zoneNamed(routeOf(GetParam().airport, level)->finish);
                finish && boxDistance(finish->box, line - forward * finishBefore) == 0)
                return level;
        return 0;
    }

    // Whether the challenge's clearance allows a runway zone beyond the line (it lines up there).
    bool entersTheRunway(int level) const {
        const Route* route = routeOf(GetParam().airport, level);
        return std::any_of(route->allowed.begin(), route->allowed.end(), [&](auto name) {
            const airport::LayoutZone* z = zoneNamed(name);
            return z && z->kind == "Runway" && boxDistance(z->box, line + forward * 1.0f) == 0;
        });
    }

    // A challenge whose clearance allows none of the runway zones beyond the line.
    int levelHoldingShort() const {
        for (int level = 1; level <= 20; ++level)
            if (!entersTheRunway(level))
                return level;
        return 0;
    }

    // Sets up challenge `level` of a fresh visit, then drives the aircraft along the centre line to
    // stand with its nose `beyond` the line (negative: short of it).
    void driveTo(TestRuntime& t, int level, float beyond) {
        ASSERT_TRUE(t.load(GetParam().airport));
        game = t.component<GameManager>("scripts");
        ASSERT_TRUE(game && game->camera_transform);
        engine::Transform& rig = *game->camera_transform;
        auto waitForFlyIn = [&] {
            auto* orbit = rig.gameObject().getComponent<OrbitApproachAndDelete>();
            for (int i = 0; i < 60 * 60 && orbit && !orbit->isTargetReached; ++i)
                t.step();
        };
        waitForFlyIn();
        game->gameLevel = level - 1;
        game->loadNextLevel();
        t.step();
        waitForFlyIn();
        const float y = rig.position().y;
        const Vec2 stop = line + forward * (beyond - LayoutPlanner::kNoseFront);
        const Vec2 setOff = stop - forward * kRunUp;
        rig.setPosition({setOff.x, y, setOff.y});
        rig.setEulerAngles({0, heading, 0});
        t.runtime->input().setAxis("Vertical", kCreep); // under way: no stop where it sets off
        t.step();
        auto* control = game->wasd_movement.get();
        ASSERT_NE(control, nullptr);
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 60 * 10; ++i) {
            const Vec2 at{rig.position().x, rig.position().z};
            const float left = glm::dot(stop - at, forward);
            if (left < 1e-3f)
                break;
            t.runtime->input().setAxis("Vertical", std::min(1.0f, left / (control->moveSpeed * dt)));
            t.step(dt);
        }
        // rolling to a stop: the zones see where the nose came to rest before the aircraft stands still
        t.runtime->input().setAxis("Vertical", kCreep);
        t.advance(kRollOut);
        t.runtime->input().setAxis("Vertical", 0);
        t.advance(kStandStill);
        const Vec2 at{rig.position().x, rig.position().z};
        EXPECT_NEAR(glm::dot(at + forward * LayoutPlanner::kNoseFront - line, forward), beyond, 0.02f)
            << "the nose did not reach its place";
    }

    std::optional<LayoutPlanner> planner;
    std::string where;
    float heading = 0;
    float finishBefore = 1; // a finish ending here holds this point before the line
    Vec2 line{0}, forward{0};
    GameManager* game = nullptr;
};

using TaxiwayHoldLine = HoldShortLine;

std::string caseName(const ::testing::TestParamInfo<HoldCase>& info) {
    return std::string(info.param.airport) + "_" + std::to_string(info.param.hold + 1);
}

} // namespace

TEST_P(HoldShortLine, ANoseShortOfTheLineHoldsShortAndOnePastItIsAnIncursion) {
    SCOPED_TRACE(where);
    const int finishing = levelFinishingHere();
    const int holdingShort = finishing && !entersTheRunway(finishing) ? finishing : levelHoldingShort();
    ASSERT_NE(holdingShort, 0) << "every challenge crosses this runway";
    {
        const int level = finishing ? finishing : holdingShort;
        SCOPED_TRACE("level " + std::to_string(level));
        TestRuntime t(repositoryContentDir());
        driveTo(t, level, -kMargin);
        EXPECT_EQ(game->score_incursions, 0) << "an incursion with the nose short of the line";
        if (finishing) {
            EXPECT_EQ(game->score_missions, 1) << "the stop short of the line did not end the challenge";
        }
    }
    {
        SCOPED_TRACE("level " + std::to_string(holdingShort));
        TestRuntime t(repositoryContentDir());
        driveTo(t, holdingShort, kMargin);
        EXPECT_GE(game->score_incursions, 1) << "no incursion with the nose past the line";
        EXPECT_EQ(game->score_missions, 0) << "a stop past the line ended the challenge";
    }
}

INSTANTIATE_TEST_SUITE_P(FourAirports, HoldShortLine, ::testing::ValuesIn(everyHold(false)), caseName);

TEST_P(TaxiwayHoldLine, ANoseShortOfTheLineEndsTheChallengeAndOnePastItDoesNot) {
    SCOPED_TRACE(where);
    const int level = levelFinishingHere();
    ASSERT_NE(level, 0) << "no challenge finishes here";
    SCOPED_TRACE("level " + std::to_string(level));
    for (const float beyond : {-kMargin, kMargin}) {
        TestRuntime t(repositoryContentDir());
        driveTo(t, level, beyond);
        EXPECT_EQ(game->score_missions, beyond < 0 ? 1 : 0) << "the nose " << beyond << " beyond the line";
        EXPECT_EQ(game->score_incursions, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FourAirports, TaxiwayHoldLine, ::testing::ValuesIn(everyHold(true)), caseName);
