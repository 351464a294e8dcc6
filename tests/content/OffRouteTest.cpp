// On each real airport: drive off the first challenge's route, onto a runway and onto a taxiway
// the clearance does not allow, and check what the game makes of it: the counters, the labels and
// the supervisor's words with the zone's display name.
#include "app/LayoutPlanner.h"
#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "routes/JudgementPhrases.h"
#include "routes/RouteTables.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using engine::Vec2;

class OffRoute : public ::testing::TestWithParam<const char*> {};

bool startsWithOneOf(const std::string& text, const auto& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return text.rfind(std::string(p), 0) == 0; });
}

// Turns towards `target` on the spot, then drives, one frame; true once within a unit of it.
bool steerTowards(engine::Runtime& runtime, engine::Transform& rig, Vec2 target) {
    const engine::Vec3 p = rig.position();
    const Vec2 to = target - Vec2(p.x, p.z);
    if (glm::length(to) < 1)
        return true;
    float error =
        std::fmod(glm::degrees(std::atan2(to.x, to.y)) - rig.eulerAngles().y + 540.0f, 360.0f) - 180.0f;
    runtime.input().setAxis("Horizontal", std::clamp(error / 2, -1.0f, 1.0f));
    runtime.input().setAxis("Vertical", std::abs(error) > 2 ? 0.0f : 1.0f);
    return false;
}

} // namespace

TEST_P(OffRoute, AnIncursionAndATaxiErrorAreCountedAndCommented) {
    const std::string code = GetParam();
    const auto layoutFile = repositoryContentDir() / "airports" / (code + ".json");
    if (!std::filesystem::exists(layoutFile))
        GTEST_SKIP() << "no layout for " << code << " yet";
    std::string error;
    auto layout = LayoutPlanner::load(layoutFile, error);
    ASSERT_TRUE(layout) << error;
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.load(code));
    auto* game = t.component<GameManager>("scripts");
    ASSERT_NE(game, nullptr);
    auto* orbit = game->camera_transform->gameObject().getComponent<OrbitApproachAndDelete>();
    for (int i = 0; i < 60 * 60 && orbit && !orbit->isTargetReached; ++i)
        t.step();
    engine::Transform& rig = *game->camera_transform;
    const Route* route = routeOf(code, 1);

    // the nearest runway and the nearest taxiway that the first clearance does not allow and that
    // the aircraft does not stand in already (standing in a zone is no entry)
    auto nearestOffRoute = [&](const std::string& kind) {
        const engine::Vec3 p = rig.position();
        const Vec2 here{p.x, p.z};
        const airport::LayoutZone* best = nullptr;
        for (const auto& z : layout->zones()) {
            const bool allowed =
                std::find(route->allowed.begin(), route->allowed.end(), z.object) != route->allowed.end();
            if (z.kind != kind || allowed || boxDistance(z.box, here) <= LayoutPlanner::kClearance)
                continue;
            if (!best || boxDistance(z.box, here) < boxDistance(best->box, here))
                best = &z;
        }
        return best;
    };
    auto* bodyText = t.find("body_text")->getComponent<engine::Text>();
    for (const char* kind : {"Runway", "Taxiway"}) {
        SCOPED_TRACE(kind);
        const airport::LayoutZone* target = nearestOffRoute(kind);
        ASSERT_NE(target, nullptr);
        const int incursions = game->score_incursions, errors = game->score_taxiErrors;
        // drive until the game judges an entry of this kind (the way there may cross other zones
        // the clearance does not allow), then read what it said about the zone just entered
        const bool runway = std::string(kind) == "Runway";
        std::string entered;
        for (int i = 0; i < 60 * 600; ++i) {
            steerTowards(*t.runtime, rig, target->box.centre);
            t.step();
            if (runway ? game->score_incursions != incursions : game->score_taxiErrors != errors)
                break;
        }
        for (auto it = t.log.lines().rbegin(); it != t.log.lines().rend() && entered.empty(); ++it)
            if (it->text.rfind("Entered ", 0) == 0)
                entered = it->text;
        ASSERT_FALSE(entered.empty());
        const std::string display =
            entered.substr(entered.find(' ', 8) + 1, entered.rfind(": ") - entered.find(' ', 8) - 1);
        if (runway) {
            ASSERT_NE(game->score_incursions, incursions) << "no incursion on the way to " << target->object;
            EXPECT_EQ(game->score_incursions_temp, game->score_incursions);
            EXPECT_EQ(game->text_incursions->text, std::to_string(game->score_incursions));
            EXPECT_TRUE(startsWithOneOf(bodyText->text, kIncursionPrefixes)) << bodyText->text;
            EXPECT_NE(bodyText->text.find("taxied onto active runway " + display + "!  Get off!"),
                      std::string::npos)
                << bodyText->text;
        } else {
            ASSERT_NE(game->score_taxiErrors, errors)
                << "nothing was judged on the way to " << target->object;
            EXPECT_EQ(game->text_taxiErrors->text, std::to_string(game->score_taxiErrors));
            EXPECT_TRUE(startsWithOneOf(bodyText->text, kTaxiErrorPrefixes)) << bodyText->text;
            const std::string wording = display.find("apron") != std::string::npos
                                            ? "did not follow instructions at " + display
                                            : "did not follow instructions at taxiway " + display;
            EXPECT_NE(bodyText->text.find(wording), std::string::npos) << bodyText->text;
        }
    }
    EXPECT_GE(game->score_incursions + game->score_taxiErrors, 2);
}

INSTANTIATE_TEST_SUITE_P(Airports, OffRoute, ::testing::Values("CYBW", "CYXX", "CYPK", "CYYJ"));
