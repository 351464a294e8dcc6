// A whole airport visit through the real frame loop: start-up, the fly-in, driving with errors,
// the finish, the verdict, the delays, the interstitial, the next start challenge, and the end of
// the visit.
#include "challenge/ChallengeScene.h"
#include "challenge/FeedbackPhrases.h"
#include "challenge/GameManager.h"
#include "challenge/Panel_supervisor.h"
#include "control/CameraControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "radio/Sounds.h"
#include "routes/DetectionManager.h"
#include "routes/JudgementPhrases.h"
#include "ui/ImageManager.h"
#include "ui/TimerScript.h"

#include <algorithm>
#include <cfloat>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <span>

using Mood = Panel_supervisor::SupervisorMood;
using engine::Vec2;
using engine::Vec3;

namespace {

// Radio words the voice source started, in order, without their voice folder.
std::vector<std::string> spokenWords(const TestRuntime& t, double from = 0) {
    // Clip names have the form folder/word. A name without a slash is kept whole, since npos + 1
    // is 0. The const_cast is there only to reach the recorder; the starts are just read.
    std::vector<std::string> words;
    for (const auto& start : const_cast<TestRuntime&>(t).platform.recorder().starts())
        if (start.sourceName == "scripts#2" && start.time >= from)
            words.push_back(start.clipName.substr(start.clipName.find('/') + 1));
    return words;
}

// Unlike spokenWords, this compares the whole clip name, folder included, and counts from the
// beginning of the run. An expected count of 1 therefore also proves that the sound was not
// repeated.
size_t effectsPlayed(TestRuntime& t, const std::string& clip) {
    size_t n = 0;
    for (const auto& start : t.platform.recorder().starts())
        n += start.sourceName == "scripts#1" && start.clipName == clip;
    return n;
}

// The pools are arrays of different lengths, so the length is a template parameter.
template <size_t N>
bool inPool(const std::array<std::string_view, N>& pool, const std::string& phrase) {
    return std::find(pool.begin(), pool.end(), phrase) != pool.end();
}

// The face of `mood` of the visit's character is the one at its shown place.
bool faceShown(Visit& v, Mood mood) {
    // A face counts as shown by its exact position, so checking a second mood can prove that the
    // earlier face was moved away.
    return v.rect("Panel_supervisor/" + Panel_supervisor::facePath(mood)).anchoredPosition == Vec2(-287, -13);
}

// rfind with position 0 can match only at the very start of the text.
bool startsWithOneOf(const std::string& text, const auto& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return text.rfind(std::string(p), 0) == 0; });
}

// The tolerance applies to each axis on its own, not to the distance between the points.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(StartUp, SoundsThenRouteCheckerThenFlowControllerByExecutionOrder) {
    const engine::Registry& registry = engine::Registry::global();
    // Must come before the lookups below, which would otherwise search a registry without these
    // types.
    Visit v; // registers the game's types
    EXPECT_LT(registry.find("Sounds")->executionOrder, registry.find("DetectionManager")->executionOrder);
    EXPECT_LT(registry.find("Voice1")->executionOrder, registry.find("DetectionManager")->executionOrder);
    EXPECT_LT(registry.find("DetectionManager")->executionOrder,
              registry.find("GameManager")->executionOrder);
    // level 1 set up inside the flow controller's start-up found its route and its voice pack
    EXPECT_EQ(v.route().detectionZones.size(), 3u);
    EXPECT_FALSE(spokenWords(v.t).empty());
    EXPECT_EQ(v.t.log.errorCount(), 0u);
}

TEST(StartUp, LevelOneIsSetUpWithItsClearancePosesAndAStoppedClock) {
    Visit v;
    GameManager& game = v.game();
    EXPECT_EQ(game.gameLevel, 1);
    EXPECT_EQ(v.text("Instruction"), "Runway 17, taxi via Alpha, hold short runway 08");
    // Numbers are spoken digit by digit, so runway 17 becomes "one", "seven" and 08 becomes
    // "zero", "eight". "Hold short" is a single clip, and the sentence closes with a gap.
    const std::vector<std::string> expected{"runway",    "one",    "seven", "taxi",  "via",     "alpha",
                                            "holdshort", "runway", "zero",  "eight", "gap_1000"};
    EXPECT_EQ(v.t.find("Aircraft")->transform().position(), Vec3(33835, 0.05000019f, 2127));
    // Angles are reported from 0 to 360, so a heading of -91.183 reads as 268.817.
    EXPECT_NEAR(v.t.find("Aircraft")->transform().eulerAngles().y, 360 - 91.183f, 0.01f);
    // Words start one after another, so the list is complete only once the frequency falls silent.
    ASSERT_TRUE(v.runUntil([&] { return !v.t.component<Sounds>("scripts")->frequencyActive; }, 20));
    EXPECT_EQ(spokenWords(v.t), expected) << "the word 'its' has no clip and is dropped";
    static const char* folders[] = {"au_kelvor",  "uk_sunnel", "us_drova",
                                    "us_pelquin", "us_ostra",  "us_fendle"};
    // Voices count from one and the array from zero. Taking the first recorded start of any source
    // also shows that no other sound came before the clearance.
    EXPECT_EQ(v.t.platform.recorder().starts()[0].clipName, std::string(folders[game.voice - 1]) + "/runway");
    // The small map starts in view and the large one parked above; the map switch test expects
    // these same places after switching twice.
    EXPECT_EQ(v.rect("Map").anchoredPosition, Vec2(402, -254));
    EXPECT_EQ(v.rect("MapLarge").anchoredPosition, Vec2(-15, 2000));
}

TEST(StartUp, TheDrawPairsVoiceAndSupervisorByTheTable) {
    using S = GameManager::Supervisor_Choice;
    // Seven supervisors share six voices: Alvane and Pruma both speak with voice 2, so the
    // supervisor cannot be worked out from the voice.
    const std::map<S, int> voiceOf{{S::Kesbo, 1},  {S::Alvane, 2},  {S::Rinna, 3}, {S::Bodrel, 4},
                                   {S::Osselt, 5}, {S::Feswick, 6}, {S::Pruma, 2}};
    std::set<S> seen;
    // Tries fixed seeds until all seven supervisors have been drawn, at most 40 visits. The seeds
    // are the same in each run, so the outcome is too.
    for (uint64_t seed = 1; seed <= 40 && seen.size() < 7; ++seed) {
        // The draw happens while the visit is built, so the seed has to be set first.
        engine::random().seed(seed);
        ChallengeSceneSpec setup;
        setup.voicePacks = false;
        setup.airport = "none"; // nothing is transmitted, so the missing packs are never asked for
        Visit v(setup);
        // The supervisor is a static member: each new visit overwrites it, so it must be read
        // before the next one is built.
        seen.insert(GameManager::supervisor);
        EXPECT_EQ(v.game().voice, voiceOf.at(GameManager::supervisor));
    }
    EXPECT_EQ(seen.size(), 7u);
}

// Each test gets a fresh visit, already started up and with the fly-in still to come.
class Assignment : public testing::Test {
protected:
    Visit v;

    // Level 1 of CYBW driven along the line of zones: a taxi error in "alpha 5", an incursion on
    // "runway 35-17", the finish armed in "finish 1", overshot into "alpha 6" (a taxi error that
    // disarms it), backed into "finish 1" again (armed again), and the stop.
    void driveLevelOne() {
        ASSERT_TRUE(v.flyIn());
        // West is falling x: the drive starts at 33835 and passes the zones in descending order.
        ASSERT_TRUE(v.driveWestTo(33813));
        EXPECT_EQ(v.game().score_taxiErrors, 1);
        ASSERT_TRUE(v.driveWestTo(33783));
        EXPECT_EQ(v.game().score_incursions, 1);
        // The key stays down through both waits. Passing through the finish arms it, but the
        // assignment does not end while the aircraft keeps rolling, and leaving the zone disarms
        // it.
        v.keys(1);
        ASSERT_TRUE(v.runUntil([&] { return v.route().stoppedAtFinish; }, 10)) << "finish 1 arms";
        ASSERT_TRUE(v.runUntil([&] { return !v.route().stoppedAtFinish; }, 10)) << "alpha 6 disarms";
        EXPECT_EQ(v.game().score_taxiErrors, 2);
        ASSERT_TRUE(v.driveWestTo(33695)); // wholly out of the finish
        // Reverse: x grows again and the aircraft re-enters the finish from the far side.
        v.keys(-1);
        ASSERT_TRUE(v.runUntil([&] { return v.route().stoppedAtFinish; }, 10)) << "armed again";
        ASSERT_TRUE(v.runUntil([&] { return v.rig().position().x > 33712; }, 5));
        // Releasing the key while the finish is armed makes the stop. The extra frame lets the
        // game notice it, so callers can check the result right away.
        v.keys(0);
        v.t.step();
    }
};

TEST_F(Assignment, FlyInStartsTheClockOnArrivalInTheAircraftsPlace) {
    EXPECT_FALSE(v.timer().running());
    EXPECT_EQ(v.text("Clock"), "0:00");
    ASSERT_TRUE(v.flyIn());
    EXPECT_TRUE(v.timer().running());
    // The viewpoint takes over the aircraft's x, z and heading, but 3 units higher: 3.05 instead
    // of 0.05.
    expectNear(v.rig().position(), {33835, 3.05000019f, 2127});
    EXPECT_NEAR(v.rig().eulerAngles().y, 360 - 91.183f, 0.01f);
    // The aircraft model is not deleted on arrival but moved far out of sight.
    EXPECT_EQ(v.t.find("Aircraft")->transform().position(), Vec3(10000, 10000, 10000));
    // 61.5 seconds read as "1:01": the fraction is dropped, not rounded, and the seconds take two
    // digits.
    v.t.advance(61.5f);
    EXPECT_EQ(v.text("Clock"), "1:01");
}

TEST_F(Assignment, TheFirstMovementHidesTheSteeringHintHalfASecondLater) {
    ASSERT_TRUE(v.flyIn());
    v.keys(1);
    v.t.step();
    EXPECT_TRUE(v.driving().hidePlane);
    // The two checks bracket the half second: at 0.45 s the hint has not reached its parking
    // place, at 0.55 s it has.
    v.t.advance(0.45f);
    EXPECT_NE(v.rect("SteeringHint").anchoredPosition, Vec2(-10000, 0));
    v.t.advance(0.1f);
    EXPECT_EQ(v.rect("SteeringHint").anchoredPosition, Vec2(-10000, 0));
}

TEST_F(Assignment, ErrorsAreSoundedCountedLabelledAndCommented) {
    ASSERT_TRUE(v.flyIn());
    ASSERT_TRUE(v.driveWestTo(33813));
    EXPECT_EQ(effectsPlayed(v.t, "sounds/whoops"), 1u);
    EXPECT_EQ(v.text("text_taxiErrors"), "1");
    // The _temp counters cover the current assignment only and decide its verdict; the counters
    // without the suffix run through the whole visit and feed the labels.
    EXPECT_EQ(v.game().score_taxiErrors_temp, 1);
    // The opening words are drawn at random, so the test accepts any prefix from the pool and pins
    // only the ending, which names the place.
    const std::string taxiMessage = v.text("Panel_supervisor/body_text");
    EXPECT_TRUE(startsWithOneOf(taxiMessage, kTaxiErrorPrefixes)) << taxiMessage;
    EXPECT_TRUE(taxiMessage.ends_with("did not follow instructions at taxiway Alpha 5")) << taxiMessage;
    EXPECT_TRUE(faceShown(v, Mood::angry));
    EXPECT_EQ(v.rect("Panel_supervisor").anchoredPosition, Vec2(-507, 288));

    ASSERT_TRUE(v.driveWestTo(33783));
    EXPECT_EQ(effectsPlayed(v.t, "sounds/incursion"), 1u);
    EXPECT_EQ(v.text("text_incursions"), "1");
    EXPECT_EQ(v.game().score_incursions_temp, 1);
    // The zone is called "runway 35-17", but the message and the log name the runway as 17-35.
    const std::string runwayMessage = v.text("Panel_supervisor/body_text");
    EXPECT_TRUE(startsWithOneOf(runwayMessage, kIncursionPrefixes)) << runwayMessage;
    EXPECT_TRUE(runwayMessage.ends_with("taxied onto active runway 17-35!  Get off!")) << runwayMessage;
    EXPECT_TRUE(faceShown(v, Mood::terrified));
    EXPECT_FALSE(faceShown(v, Mood::angry)) << "the judgement replaces the previous face";
    EXPECT_TRUE(v.t.log.contains("Entered Runway 17-35: runway 35-17"));
}

TEST_F(Assignment, StartThenContinuationThenInterstitialThenTheNextStartChallenge) {
    driveLevelOne();
    GameManager& game = v.game();
    // All delays below are measured from here. The stop was registered in the last frame of the
    // drive, hence the small tolerances.
    const double stop = v.now();
    // the stop
    EXPECT_TRUE(game.motionPaused);
    EXPECT_EQ(game.score_missions, 1);
    EXPECT_EQ(v.text("text_missions"), "1");
    EXPECT_FALSE(v.timer().running());
    EXPECT_EQ(effectsPlayed(v.t, "sounds/success"), 1u);
    EXPECT_EQ(game.mood, Mood::neutral) << "one incursion outweighs two taxi errors";
    EXPECT_TRUE(inPool(kIncursionPool, v.text("Panel_supervisor/body_text")));
    EXPECT_TRUE(faceShown(v, Mood::neutral));
    EXPECT_TRUE(v.t.log.contains("make the textfield_instruction fade out"));
    EXPECT_TRUE(v.t.log.contains("fadeOut()"));

    // input does nothing while paused
    const Vec3 stoppedAt = v.rig().position();
    // A full second of forward input must leave the position exactly equal, not just close. The
    // key is released again so that it cannot move the aircraft when the next level lifts the
    // pause.
    v.keys(1);
    v.t.advance(1);
    v.keys(0);
    EXPECT_EQ(v.rig().position(), stoppedAt);

    // 3.5 s after the stop the continuation loads at once, from where the aircraft stands
    ASSERT_TRUE(v.runUntil([&] { return game.gameLevel == 2; }, 3));
    EXPECT_NEAR(v.now() - stop, 3.5, 0.02);
    EXPECT_EQ(v.rect("Panel_supervisor").anchoredPosition, Vec2(-751, 3000)) << "no message";
    EXPECT_EQ(v.text("Instruction"), "Cross runway 08, taxi Alpha, Alpha 2, hold short runway 17");
    EXPECT_EQ(v.rig().position(), stoppedAt);
    EXPECT_TRUE(v.timer().running()) << "a continuation starts the clock at once";
    EXPECT_FALSE(game.motionPaused);
    // Only the counts of the assignment are cleared. The totals of 2 and 1 survive, as the checks
    // after the second stop show.
    EXPECT_EQ(game.score_taxiErrors_temp, 0);
    EXPECT_EQ(game.score_incursions_temp, 0);

    // level 2 clean: straight on through "alpha 6" to "finish 2"
    ASSERT_TRUE(v.driveWestTo(33658));
    // Gives the game one more frame to register the stop before the pause is checked.
    v.t.step();
    ASSERT_TRUE(game.motionPaused);
    const double stop2 = v.now();
    // The verdict looks at this assignment alone; the errors of level 1 would otherwise rule out
    // the best mood.
    EXPECT_EQ(game.mood, Mood::veryhappy);
    EXPECT_TRUE(inPool(kCleanPool, v.text("Panel_supervisor/body_text")));
    EXPECT_EQ(game.score_missions, 2);
    EXPECT_EQ(game.score_taxiErrors, 2);
    EXPECT_EQ(game.score_incursions, 1);

    // 3.5 s: the question; 7 s: the interstitial's next picture, centred, fading in
    ASSERT_TRUE(v.runUntil(
        [&] { return v.text("Panel_supervisor/body_text") == "Ready for the next assignment?"; }, 4));
    EXPECT_NEAR(v.now() - stop2, 3.5, 0.02);
    EXPECT_TRUE(faceShown(v, Mood::neutral));
    auto& interstitial = v.rect("Interstitial");
    // The parked position is kept because the interstitial must return to exactly this place after
    // fading out.
    const Vec2 parked = interstitial.anchoredPosition;
    EXPECT_EQ(parked, Vec2(0, 560 + 720));
    ASSERT_TRUE(v.runUntil([&] { return interstitial.anchoredPosition == Vec2(0, 33); }, 4));
    EXPECT_NEAR(v.now() - stop2, 7, 0.02);
    auto* pictures = v.t.component<ImageManager>("Interstitial");
    // The index counts from zero and the object names from one, so index 0 is Picture1.
    EXPECT_EQ(pictures->current(), 0);
    EXPECT_TRUE(v.t.runtime->scene().findPath("HUD/Interstitial/Picture1")->activeSelf());
    EXPECT_FALSE(v.t.runtime->scene().findPath("HUD/Interstitial/Picture7")->activeSelf());
    auto* group = v.t.runtime->scene().findPath("HUD/Interstitial")->getComponent<engine::CanvasGroup>();
    // Longer than the fade-in, so the opacity must have reached exactly 1. The level is still 2
    // here, because the next assignment is set up only once the picture is gone.
    v.t.advance(1.1f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(game.gameLevel, 2);

    // about 6 s later it has faded out, parked again, and the next start challenge is set up
    ASSERT_TRUE(v.runUntil([&] { return game.gameLevel == 3; }, 6));
    // 7 seconds until the picture appears plus about 6 for showing it and fading it out.
    EXPECT_NEAR(v.now() - stop2, 13, 0.05);
    EXPECT_EQ(interstitial.anchoredPosition, parked);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(v.text("Instruction"), "Runway 35, taxi via Echo, Charlie, hold short taxiway Alpha");
    // Unlike a continuation, a start challenge flies in anew: the target is not reached, and the
    // clock waits at zero until arrival.
    EXPECT_FALSE(v.orbit().isTargetReached);
    EXPECT_FALSE(v.timer().running());
    EXPECT_EQ(v.text("Clock"), "0:00");
    EXPECT_EQ(v.t.find("Aircraft")->transform().position(), Vec3(34728.7f, 0.05000019f, 2086));
    expectNear(v.rig().position(), {34843, 121, 2164}, 5); // one frame of the fly-in from its start
    EXPECT_EQ(v.t.log.errorCount(), 0u);
}

TEST(Visit, LevelTwentyEndsWithTheCompletionPanelAndLeadsToTheMenu) {
    Visit v;
    GameManager& game = v.game();
    // loadNextLevel raises the level by one before setting it up, so 19 leads to the last
    // assignment without driving the others.
    game.gameLevel = 19;
    game.loadNextLevel();
    EXPECT_EQ(v.text("Instruction"), "Left turn on Charlie, right on Echo to parking");
    // Called directly instead of driving to the finish; the delays that follow are the same as
    // after a real stop.
    game.stoppedAtFinish();
    v.t.advance(3.55f);
    EXPECT_EQ(v.text("Panel_supervisor/body_text"), "All CYBW challenges complete!");
    EXPECT_TRUE(faceShown(v, Mood::pleasant));
    auto& panel = v.rect("Game Complete");
    EXPECT_NE(panel.anchoredPosition, Vec2(0, 0));
    // 7.05 seconds after the stop in all, just past the point where another assignment would bring
    // up the interstitial.
    v.t.advance(3.5f);
    EXPECT_EQ(panel.anchoredPosition, Vec2(0, 0));
    v.t.advance(1.1f);
    EXPECT_EQ(v.t.runtime->scene().findPath("HUD/Game Complete")->getComponent<engine::CanvasGroup>()->alpha,
              1);
    EXPECT_EQ(game.gameLevel, 20) << "level 21 is never loaded";
    // Both counts are zero because nothing was driven in this visit.
    EXPECT_EQ(
        v.text("Game Complete/Summary"),
        "You have completed all challenges for CYBW airport. \n\n Taxi Errors: 0     Runway Incursions: 0");
    auto* back =
        v.t.runtime->scene().findPath("HUD/Game Complete/BackToMenu")->getComponent<engine::Button>();
    ASSERT_TRUE(back->click());
    // The change of scene is not immediate, so time has to pass after the click.
    v.t.advance(1.2f);
    EXPECT_EQ(v.t.runtime->scene().name(), "Menu");
}

TEST(Visit, CompletionTextHasTheSentenceAnEmptyLineAndTheCounts) {
    ChallengeSceneSpec setup;
    setup.airport = "CYPK";
    Visit v(setup);
    GameManager& game = v.game();
    game.score_taxiErrors = 3;
    game.score_incursions = 1;
    // The summary is filled in by the stop itself, here at level 1 and with no time passing, long
    // before the panel would come into view. It uses the totals, not the counts of the assignment.
    game.stoppedAtFinish();
    EXPECT_EQ(
        v.text("Game Complete/Summary"),
        "You have completed all challenges for CYPK airport. \n\n Taxi Errors: 3     Runway Incursions: 1");
}

TEST(Visit, TheVerdictPoolFollowsTheChallengesErrors) {
    struct Case {
        int incursions, taxiErrors;
        Mood mood;
        // A span, because the phrase pools are arrays of different lengths.
        std::span<const std::string_view> pool;
    };
    // The first row shows that one incursion outweighs three taxi errors. Two and five taxi errors
    // share a pool, so "several" begins at two.
    const Case cases[] = {
        {1, 3, Mood::neutral, kIncursionPool},     {0, 2, Mood::pleased, kSeveralErrorsPool},
        {0, 5, Mood::pleased, kSeveralErrorsPool}, {0, 1, Mood::happy, kOneErrorPool},
        {0, 0, Mood::veryhappy, kCleanPool},
    };
    Visit v;
    for (const Case& c : cases) {
        GameManager& game = v.game();
        // Only the counters of the assignment are set, which shows that the verdict depends on
        // them and not on the totals.
        game.score_incursions_temp = c.incursions;
        game.score_taxiErrors_temp = c.taxiErrors;
        game.stoppedAtFinish();
        const std::string phrase = v.text("Panel_supervisor/body_text");
        EXPECT_EQ(game.mood, c.mood) << c.incursions << " " << c.taxiErrors;
        // The phrase is drawn at random, so the test asks for membership in the pool and not for a
        // fixed text.
        EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), phrase), c.pool.end()) << phrase;
        EXPECT_TRUE(faceShown(v, c.mood));
        v.t.advance(3.1f);
    }
}

TEST(Visit, PastLevelTwentyOnlyTheInstructionFadesInAgain) {
    Visit v;
    GameManager& game = v.game();
    game.gameLevel = 20;
    // Read before the call, so the check below shows that a level without a script leaves the old
    // instruction in place.
    const std::string text = v.text("Instruction");
    game.loadNextLevel();
    EXPECT_EQ(game.gameLevel, 21);
    EXPECT_TRUE(v.route().detectionZones.empty());
    EXPECT_EQ(v.text("Instruction"), text);
}

TEST(Visit, AnUnknownAirportAppliesNoScriptAndLeavesTheMarkers) {
    ChallengeSceneSpec setup;
    // No level script exists for this airport, so nothing is transmitted and the voice packs can
    // be left out.
    setup.airport = "EGLL";
    setup.voicePacks = false;
    Visit v(setup);
    EXPECT_EQ(v.game().gameLevel, 1);
    EXPECT_EQ(v.text("Instruction"), "");
    EXPECT_TRUE(v.route().detectionZones.empty());
    EXPECT_EQ(v.rect("Map/Picture/Marker").anchoredPosition, Vec2(0, 0));
    // Markers are placed every frame, so a second without movement shows that no formula is
    // applied for an airport without a map.
    v.t.advance(1);
    EXPECT_EQ(v.rect("Map/Picture/Marker").anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(v.t.log.errorCount(), 0u);
}

TEST(Visit, TheMapSwitchTwiceReturnsBothMapsAndTheMarkersFollowEither) {
    Visit v;
    GameManager& game = v.game();
    game.map_switch();
    // The small map is parked at its own place, (472, 1000), not where the large one waits.
    EXPECT_EQ(v.rect("Map").anchoredPosition, Vec2(472, 1000));
    EXPECT_EQ(v.rect("MapLarge").anchoredPosition, Vec2(0, 0));
    v.rig().setPosition({33700, 3, 2000});
    v.t.step();
    // For this position the marker belongs at 13480 - 13068 = 412 and 800 - 1538.4 = -738.4. It
    // belongs to the small map, which is out of view now, so both markers are kept up to date
    // whichever map is shown.
    EXPECT_EQ(v.rect("Map/Picture/Marker").anchoredPosition,
              Vec2(0.4f * 33700.0f - 13068.0f, 0.4f * 2000.0f - 1538.4f));
    game.map_switch();
    EXPECT_EQ(v.rect("Map").anchoredPosition, Vec2(402, -254));
    EXPECT_EQ(v.rect("MapLarge").anchoredPosition, Vec2(-15, 2000));
}

TEST(Visit, QuitPopupRatingAndMenu) {
    Visit v;
    GameManager& game = v.game();
    game.showQuitPopup();
    EXPECT_TRUE(v.t.log.contains("showQuit"));
    EXPECT_EQ(v.rect("QuitPopup").anchoredPosition, Vec2(0, 0));
    // The popup lies over a running game; opening it does not pause the motion.
    EXPECT_FALSE(game.motionPaused);
    game.hideQuitPopup();
    EXPECT_EQ(v.rect("QuitPopup").anchoredPosition, Vec2(-3000, 0));
    game.RequestRating();
    ASSERT_EQ(v.t.platform.openedLinks().size(), 1u);
    EXPECT_EQ(v.t.platform.openedLinks()[0], "market://details?id=ca.holdshort.game");
    game.invoke("postChallengeDelay", 0.5f); // pending invocations end with the scene
    game.loadMenu();
    // One second goes past the half second at which the pending call was due, so the clean log
    // shows that the scene change dropped it.
    v.t.advance(1);
    EXPECT_EQ(v.t.runtime->scene().name(), "Menu");
    EXPECT_EQ(v.t.log.errorCount(), 0u);
}

TEST(Visit, TheSameSeedGivesTheSameVoiceSupervisorAndPhrases) {
    auto run = [](uint64_t seed) {
        // Seeding comes before the visit is built because voice and supervisor are drawn during
        // start-up, and the phrases later from the same generator.
        engine::random().seed(seed);
        Visit v;
        std::vector<std::string> seen{std::to_string(v.game().voice),
                                      std::to_string(static_cast<int>(GameManager::supervisor))};
        v.flyIn();
        v.driveWestTo(33783);
        seen.push_back(v.text("Panel_supervisor/body_text"));
        v.game().stoppedAtFinish();
        seen.push_back(v.text("Panel_supervisor/body_text"));
        return seen;
    };
    EXPECT_EQ(run(7), run(7));
    // Guards against a seed that is ignored: with constant results the first comparison would pass
    // as well. It is enough that one of the four strings differs.
    EXPECT_NE(run(7), run(8));
}

TEST(Maps, MarkerFormulasOfTheFourAirportsInSinglePrecision) {
    struct Case {
        const char* airport;
        float x, z;
        Vec2 small, large;
    };
    // float operands evaluate in float, with no wider intermediate, as the maps were drawn
    static_assert(FLT_EVAL_METHOD == 0);
    const float x = 33835.7f, z = 2127.3f, x2 = -637.4f, z2 = 510.3f;
    // Worked through, x gives 13534.28 - 13068 = 466.28 and z gives 850.92 - 1538.4 = -687.48.
    const Vec2 cybw{0.4f * x - 13068.0f, 0.4f * z - 1538.4f};
    const Vec2 cyxx{(x2 + 1450.0f) / 2.56f, (z2 - 1100.0f) / 2.65f};
    const Vec2 cypk{(x2 + 1160.0f) / 1.8f, (z2 - 890.0f) / 1.8f};
    // CYYJ is the one airport whose two maps differ, and only in x. The last row is the point
    // where both CYPK formulas give zero.
    const Case cases[] = {
        {"CYBW", x, z, cybw, cybw},
        {"CYXX", x2, z2, cyxx, cyxx},
        {"CYYJ",
         x2,
         z2,
         {(x2 + 902.0f) / 1.664f, (z2 - 677.0f) / 1.696f},
         {(x2 + 902.0f) / 1.5f, (z2 - 677.0f) / 1.696f}},
        {"CYPK", x2, z2, cypk, cypk},
        {"CYPK", -1160, 890, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2 small, large;
        ASSERT_TRUE(GameManager::markerPositions(c.airport, c.x, c.z, small, large));
        EXPECT_EQ(small, c.small) << c.airport;
        EXPECT_EQ(large, c.large) << c.airport;
    }
    Vec2 small, large;
    // Compares with the same sum in double precision, so the result is also checked by value. If
    // the airport were refused, the 0 would fail the check.
    EXPECT_NEAR(GameManager::markerPositions("CYBW", x, z, small, large) ? small.x : 0, 0.4 * 33835.7 - 13068,
                0.01);
    // At x = 100 the two maps give 1002 / 1.664, about 602, and 1002 / 1.5 = 668.
    GameManager::markerPositions("CYYJ", 100, 0, small, large);
    EXPECT_NE(small.x, large.x) << "divisors 1.664 and 1.5";
    // Airport names are case-sensitive: lower case is refused like an unknown airport.
    EXPECT_FALSE(GameManager::markerPositions("cypk", 0, 0, small, large));
}

TEST(Maps, MarkersFollowTheViewpointAndTurnWithItEveryFrame) {
    for (const char* airport : {"CYBW", "CYXX", "CYYJ", "CYPK"}) {
        ChallengeSceneSpec setup;
        setup.airport = airport;
        Visit v(setup);
        // Marks the fly-in as finished, so that the viewpoint counts as arrived before the test
        // places it.
        v.orbit().isTargetReached = true;
        v.game().motionPaused = true; // the markers move also while paused
        v.rig().setPosition({-1160, 7, 890});
        // The pitch of 10 must not carry over to the marker, which turns about z only: a heading
        // of 250 becomes 360 - 250 = 110.
        v.rig().setEulerAngles({10, 250, 0});
        v.t.step();
        Vec2 small, large;
        GameManager::markerPositions(airport, -1160, 890, small, large);
        EXPECT_EQ(v.rect("Map/Picture/Marker").anchoredPosition, small) << airport;
        EXPECT_EQ(v.rect("MapLarge/Picture/Marker").anchoredPosition, large) << airport;
        const Vec3 turn = v.rect("Map/Picture/Marker").transform().eulerAngles();
        EXPECT_NEAR(turn.z, 360 - v.rig().eulerAngles().y, 0.01f) << airport;
        EXPECT_NEAR(turn.x, 0, 0.01f);
        // Both maps show the same heading, even where their positions differ.
        EXPECT_EQ(v.rect("MapLarge/Picture/Marker").transform().eulerAngles(), turn);
    }
}

TEST(Visit, AFlowControllerWithoutItsSceneReportsWhatIsMissingAndGoesOn) {
    TestRuntime t;
    // Provides the menu that the visit goes to at the end; the scene loaded next holds nothing but
    // the flow controller.
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "MenuMarker"}]})", "Menu"));
    ASSERT_TRUE(t.loadJson(
        R"({"objects": [{"name": "scripts", "components": [{"type": "GameManager", "airport": "CYBW"}]}]})"));
    auto* game = t.component<GameManager>("scripts");
    EXPECT_EQ(game->gameLevel, 1);
    for (const char* line :
         {"GameManager: \"scripts\" has no Sounds", "GameManager: \"scripts\" has no DetectionManager",
          "GameManager: textfield_instruction is not set", "GameManager: camera_transform is not set",
          "GameManager: \"scripts\" has no TimerScript"})
        EXPECT_TRUE(t.log.contains(line)) << line;
    game->stoppedAtFinish();
    EXPECT_TRUE(t.log.contains("GameManager: \"scripts\" has no Panel_supervisor"));
    // Just past the 3.5 seconds after which a continuation loads; the later waits of 7.1 seconds
    // pass the 7-second mark in the same way.
    t.advance(3.6f); // the continuation follows without a supervisor
    EXPECT_EQ(game->gameLevel, 2);
    game->stoppedAtFinish();
    t.advance(7.1f);
    EXPECT_TRUE(t.log.contains("GameManager: the scene has no object \"Interstitial\""));
    EXPECT_EQ(game->gameLevel, 3) << "without the interstitial the next assignment follows at once";
    // These three calls need objects the scene does not have. Nothing is checked after them, since
    // getting past them without a crash is the point.
    game->map_switch();
    game->movementBegins();
    game->showQuitPopup();
    // Jumps to the last level, so the next stop takes the route to the completion panel.
    game->gameLevel = 20;
    game->stoppedAtFinish();
    t.advance(7.1f);
    EXPECT_TRUE(t.log.contains("GameManager: the scene has no object \"Game Complete\""));
    EXPECT_EQ(t.runtime->scene().name(), "Menu") << "without the completion panel the visit ends at the menu";
    // each missing piece is named once per scene, however often it was looked up
    for (const char* line :
         {"GameManager: \"scripts\" has no Panel_supervisor", "GameManager: \"scripts\" has no Sounds",
          "GameManager: \"scripts\" has no TimerScript"})
        EXPECT_EQ(t.log.count(line), 1u) << line;
}
