// The zone registry, route loading and the judgement of zone entries in a scene: zones are
// entered by placing the driven viewpoint inside them and letting a fixed step detect it.
#include "challenge/ChallengeScene.h"
#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/VirtualJoystick.h"
#include "routes/DetectionManager.h"
#include "routes/DetectionZone.h"
#include "routes/JudgementPhrases.h"
#include "routes/ZoneRegistry.h"

#include <gtest/gtest.h>

namespace {

// Zones side by side, 100 units apart, near the centre of the permitted area.
ChallengeSceneSpec spread(const std::string& airport, std::vector<std::array<std::string, 3>> zones) {
    ChallengeSceneSpec setup;
    setup.airport = airport;
    setup.centre = {0, 0, 0};
    float x = -500;
    for (auto& [object, display, type] : zones)
        setup.zones.push_back({object, display, type, {x += 100, 2, 300}, {40, 6, 40}});
    return setup;
}

class Zones {
public:
    explicit Zones(const ChallengeSceneSpec& setup) : v(setup) {
        v.orbit().isTargetReached = true; // no fly-in: the tests place the viewpoint themselves
        away();
    }
    void enter(const std::string& object) {
        v.rig().setPosition(v.t.find(object)->transform().position());
        v.t.advance(0.05f);
    }
    void away() {
        v.rig().setPosition({0, 3, -300});
        v.t.advance(0.05f);
    }
    void holdStickBack(bool held) {
        v.t.runtime->input().joystick("Movement")->setValue({0, held ? -1.0f : 0.0f});
    }
    std::string message() const { return v.text("Panel_supervisor/body_text"); }
    std::vector<std::string> routeNames() const {
        std::vector<std::string> names;
        for (auto& zone : v.route().detectionZones)
            names.push_back(zone->gameObject().name());
        return names;
    }
    Visit v;
};

} // namespace

TEST(Registry, HoldsTheScenesZoneOfEveryNameOfTheAirport) {
    for (const char* airport : {"CYBW", "CYXX", "CYYJ", "CYPK"}) {
        ChallengeSceneSpec setup;
        setup.airport = airport;
        Visit v(setup);
        for (const std::string& name : zoneRegistryNames(airport)) {
            DetectionZone* zone = v.route().registeredZone(name);
            ASSERT_NE(zone, nullptr) << airport << " " << name;
            EXPECT_EQ(zone->gameObject().name(), name);
        }
        EXPECT_EQ(v.t.log.errorCount(), 0u) << airport;
    }
}

TEST(Registry, AnUnknownAirportRegistersNothing) {
    ChallengeSceneSpec setup;
    setup.airport = "KSFO";
    setup.voicePacks = false;
    Visit v(setup);
    EXPECT_EQ(v.route().registeredZone("finish 1"), nullptr);
    EXPECT_TRUE(v.route().detectionZones.empty());
}

TEST(Registry, AMissingZoneIsReportedOnceAndLeftOutOfItsRoute) {
    ChallengeSceneSpec setup =
        spread("CYBW", {{"alpha 3", "Alpha 3", "Taxiway"}, {"finish 1", "finish 1", "Finish"}});
    setup.completeRegistry = false;
    Zones z(setup);
    EXPECT_EQ(z.v.t.log.count("DetectionManager: the scene has no object \"alpha 4\""), 1u);
    EXPECT_EQ(z.routeNames(), (std::vector<std::string>{"alpha 3", "finish 1"}));
    z.holdStickBack(true);
    z.enter("finish 1");
    EXPECT_TRUE(z.v.route().stoppedAtFinish);
}

TEST(LoadLevel, RebuildsTheRouteOfTheLevel) {
    Zones z(spread("CYPK", {}));
    GameManager& game = z.v.game();
    DetectionManager& route = z.v.route();
    EXPECT_EQ(z.routeNames(), (std::vector<std::string>{"apron 2", "apron 1", "finish 3"}))
        << "level 1 ends at finish 3";
    z.v.t.log.clear();
    game.gameLevel = 3;
    route.loadLevel();
    EXPECT_EQ(z.routeNames(), (std::vector<std::string>{"apron 1", "finish 3"}));
    ASSERT_EQ(z.v.t.log.lines().size(), 2u);
    EXPECT_EQ(z.v.t.log.lines()[0].text, "gameLevel=3");
    EXPECT_EQ(z.v.t.log.lines()[1].text, "gameLevel=3, detectionZones.Count=2");
    route.loadLevel();
    EXPECT_EQ(z.routeNames(), (std::vector<std::string>{"apron 1", "finish 3"}))
        << "emptied first, never appended";
    route.stoppedAtFinish = true;
    for (int level : {0, 21}) {
        z.v.t.log.clear();
        game.gameLevel = level;
        route.loadLevel();
        EXPECT_TRUE(route.detectionZones.empty());
        EXPECT_TRUE(z.v.t.log.contains("gameLevel=" + std::to_string(level)));
    }
    EXPECT_TRUE(route.stoppedAtFinish) << "loading a level leaves the armed finish alone";
}

TEST(LoadLevel, OtherAirportsWriteNoLevelLines) {
    Zones z(spread("CYYJ", {}));
    z.v.t.log.clear();
    z.v.game().gameLevel = 11;
    z.v.route().loadLevel();
    EXPECT_EQ(z.routeNames(), (std::vector<std::string>{"bravo 1", "finish 11"}));
    EXPECT_TRUE(z.v.t.log.lines().empty());
}

TEST(ZoneEntry, LogLinesAndTheFinishFlag) {
    Zones z(spread("CYBW", {{"finish 7", "finish seven", "Finish"},
                            {"finish 8", "finish eight", "FinishWithNoStop"},
                            {"alpha 3", "Alpha 3", "Taxiway"}}));
    GameManager& game = z.v.game();
    z.enter("finish 7");
    EXPECT_TRUE(z.v.t.log.contains("Entered Finish finish seven: finish 7"));
    EXPECT_TRUE(z.v.t.log.contains("type entered was 'finish'"));
    EXPECT_TRUE(game.inFinishZone) << "also for a finish off the route";
    EXPECT_FALSE(z.v.route().stoppedAtFinish) << "an off-route finish does not arm";
    z.away();
    EXPECT_TRUE(z.v.t.log.contains("Exited Finish finish seven: finish 7"));
    EXPECT_FALSE(game.inFinishZone);
    z.enter("finish 8");
    EXPECT_TRUE(z.v.t.log.contains("Entered FinishWithNoStop finish eight: finish 8"));
    EXPECT_FALSE(game.inFinishZone);
    z.away();
    z.enter("alpha 3");
    z.v.t.log.clear();
    z.away();
    ASSERT_EQ(z.v.t.log.lines().size(), 1u) << "leaving writes the line and nothing else";
    EXPECT_EQ(z.v.t.log.lines()[0].text, "Exited Taxiway Alpha 3: alpha 3");
}

TEST(ZoneEntry, LeavingOneOfTwoOverlappingFinishZonesClearsTheFlag) {
    ChallengeSceneSpec setup = spread("CYBW", {});
    setup.zones.push_back({"finish 1", "finish 1", "Finish", {0, 2, 300}, {40, 6, 40}});
    setup.zones.push_back({"finish 2", "finish 2", "Finish", {30, 2, 300}, {40, 6, 40}});
    Zones z(setup);
    z.v.rig().setPosition({0, 3, 300});
    z.v.t.advance(0.05f);
    z.v.rig().setPosition({15, 3, 300}); // inside both
    z.v.t.advance(0.05f);
    EXPECT_TRUE(z.v.t.log.contains("Entered Finish finish 2: finish 2"));
    z.v.rig().setPosition({40, 3, 300}); // out of the first, still inside the second
    z.v.t.advance(0.05f);
    EXPECT_FALSE(z.v.game().inFinishZone);
}

TEST(Judgement, AllowedZonesPassAndErrorsCountEveryEntry) {
    Zones z(spread("CYBW", {{"alpha 3", "Alpha 3", "Taxiway"}, {"alpha 7", "Alpha 7", "Taxiway"}}));
    GameManager& game = z.v.game();
    z.enter("alpha 3");
    EXPECT_EQ(game.score_taxiErrors, 0);
    EXPECT_TRUE(z.message().empty()) << "no message for an allowed zone";
    z.away();
    z.enter("alpha 7");
    z.away();
    z.enter("alpha 7");
    EXPECT_EQ(game.score_taxiErrors, 2) << "no guard against repeats";
    EXPECT_EQ(game.score_taxiErrors_temp, 2);
    EXPECT_EQ(z.v.text("text_taxiErrors"), "2");
    EXPECT_TRUE(z.message().ends_with("did not follow instructions at taxiway Alpha 7")) << z.message();
}

TEST(Judgement, ApronWordingNeedsTheLowerCaseWord) {
    Zones z(spread("CYBW", {{"alpha 7", "apron 7", "Taxiway"}, {"alpha 8", "Apron 8", "Taxiway"}}));
    z.enter("alpha 7");
    EXPECT_TRUE(z.message().ends_with("did not follow instructions at apron 7")) << z.message();
    EXPECT_FALSE(z.message().ends_with("taxiway apron 7"));
    z.enter("alpha 8");
    EXPECT_TRUE(z.message().ends_with("did not follow instructions at taxiway Apron 8")) << z.message();
}

TEST(Judgement, EachPrefixOpensItsMessage) {
    Zones z(spread("CYBW", {{"runway 08-26", "08-26", "Runway"}, {"alpha 7", "Alpha 7", "Taxiway"}}));
    std::set<std::string> incursions, taxiErrors;
    for (int i = 0; i < 200 && (incursions.size() < 10 || taxiErrors.size() < 9); ++i) {
        z.enter("runway 08-26");
        incursions.insert(z.message());
        z.enter("alpha 7");
        taxiErrors.insert(z.message());
    }
    std::set<std::string> wantIncursions, wantTaxiErrors;
    for (std::string_view prefix : kIncursionPrefixes)
        wantIncursions.insert(std::string(prefix) + "taxied onto active runway 08-26!  Get off!");
    for (std::string_view prefix : kTaxiErrorPrefixes)
        wantTaxiErrors.insert(std::string(prefix) + "did not follow instructions at taxiway Alpha 7");
    EXPECT_EQ(incursions, wantIncursions);
    EXPECT_EQ(taxiErrors, wantTaxiErrors);
    EXPECT_EQ(kIncursionPrefixes[1], "Whoa, looks like you've  ");
    EXPECT_EQ(kTaxiErrorPrefixes[6], "Are you lost?  You ");
}

TEST(Judgement, ErrorsDisarmTheFinishAndAnArmedFinishOutlivesLeavingIt) {
    Zones z(spread("CYBW", {{"finish 1", "finish 1", "Finish"},
                            {"finish 9", "finish 9", "Finish"},
                            {"runway 35-17", "17-35", "Runway"}}));
    DetectionManager& route = z.v.route();
    z.holdStickBack(true); // input that does not move: no stop is recognised while it is held
    z.enter("finish 1");
    EXPECT_TRUE(z.v.t.log.contains("You entered the finish"));
    EXPECT_TRUE(route.stoppedAtFinish);
    EXPECT_FALSE(z.v.game().motionPaused) << "arming ends nothing by itself";
    z.away();
    EXPECT_TRUE(route.stoppedAtFinish);
    z.enter("runway 35-17");
    EXPECT_FALSE(route.stoppedAtFinish) << "an incursion disarms";
    z.enter("finish 1");
    EXPECT_TRUE(route.stoppedAtFinish) << "armed again by entering the finish again";
    z.enter("finish 9");
    EXPECT_TRUE(route.stoppedAtFinish) << "another challenge's finish neither arms nor disarms";
    EXPECT_FALSE(z.v.game().motionPaused);
    z.holdStickBack(false);
    z.v.t.step();
    EXPECT_TRUE(z.v.game().motionPaused) << "standing still in any Finish zone ends the armed challenge";
    EXPECT_FALSE(route.stoppedAtFinish) << "the stop consumes the armed finish";
}

TEST(Judgement, AnOnRouteFinishWithNoStopEndsTheChallengeAtOnce) {
    Zones z(spread("CYBW", {{"finish 1", "finish 1", "FinishWithNoStop"}}));
    z.v.route().stoppedAtFinish = false;
    z.enter("finish 1");
    EXPECT_TRUE(z.v.game().motionPaused);
    EXPECT_EQ(z.v.game().score_missions, 1);
    EXPECT_FALSE(z.v.route().stoppedAtFinish);
    EXPECT_FALSE(z.v.game().inFinishZone);
}

TEST(Judgement, WithAnEmptyRouteEveryEntryIsAnErrorAndNothingArms) {
    Zones z(spread("CYBW", {{"alpha 3", "Alpha 3", "Taxiway"},
                            {"runway 08-26", "08-26", "Runway"},
                            {"finish 1", "finish 1", "Finish"}}));
    z.v.game().gameLevel = 0;
    z.v.route().loadLevel();
    z.enter("alpha 3");
    z.enter("runway 08-26");
    z.enter("finish 1");
    EXPECT_EQ(z.v.game().score_taxiErrors, 1);
    EXPECT_EQ(z.v.game().score_incursions, 1);
    EXPECT_FALSE(z.v.route().stoppedAtFinish);
}
