// The screen widgets on small scenes: the clock, the instruction fade, the flashing image and
// text, the picture carousel and the sliding panels.
#include "challenge/ChallengeScene.h"
#include "challenge/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/FadeScript.h"
#include "ui/FlashText.h"
#include "ui/FlashingImage.h"
#include "ui/ImageManager.h"
#include "ui/TimerScript.h"
#include "ui/UIAdController.h"
#include "ui/UIPanelController.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::Vec2;

// Seconds are cut, not rounded: 59.9 stays 0:59. Minutes are not carried into hours, so 3725 s,
// which is 62 times 60 plus 5, reads 62:05.
TEST(Clock, MinutesAndTwoDigitSeconds) {
    const std::pair<float, const char*> cases[] = {{0, "0:00"},     {7.9f, "0:07"}, {59.9f, "0:59"},
                                                   {60, "1:00"},    {754, "12:34"}, {3725, "62:05"},
                                                   {6000, "100:00"}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(TimerScript::clockText(seconds), text) << seconds;
}

namespace {

// A clock writing to a text, as on the HUD.
struct ClockScene {
    // The label starts as a question mark, so a reading of 0:00 proves that the timer wrote it. A
    // constructor cannot use the ASSERT macros, so each test asserts the two pointers before using
    // them.
    ClockScene() {
        EXPECT_TRUE(t.loadJson(R"({"objects": [{"name": "Clock", "components": [
            {"type": "Text", "text": "?"}, {"type": "TimerScript", "TimerText": "Clock"}]}]})"));
        timer = t.component<TimerScript>("Clock");
        label = t.component<engine::Text>("Clock");
    }
    TestRuntime t;
    // Both pointers refer to components of the scene held by the runtime above and are valid only
    // as long as that scene is loaded.
    TimerScript* timer = nullptr;
    engine::Text* label = nullptr;
};

} // namespace

TEST(Clock, CountsWhileRunningAndResetDoesNotStopIt) {
    ClockScene c;
    ASSERT_TRUE(c.timer && c.label);
    EXPECT_EQ(c.label->text, "0:00");
    // Time that passes before the start is not counted.
    c.t.advance(2);
    EXPECT_EQ(c.timer->elapsed(), 0);
    c.timer->StartTimer();
    c.t.advance(2.5f);
    EXPECT_EQ(c.label->text, "0:02");
    // The label goes back to 0:00 at once, without a frame in between, and the clock keeps
    // running. The 1.5 s that follow are therefore counted from zero, and the 5 s after the stop
    // add nothing.
    c.timer->Reset();
    EXPECT_EQ(c.label->text, "0:00");
    EXPECT_TRUE(c.timer->running());
    c.t.advance(1.5f);
    c.timer->StopTimer();
    c.t.advance(5);
    EXPECT_EQ(c.label->text, "0:01");
}

// The clock formats its text only when the reading changes, yet a text written over it meanwhile
// still gives way to the reading at the next frame.
TEST(Clock, ShowsItsReadingAgainOverAnotherText) {
    ClockScene c;
    ASSERT_TRUE(c.timer && c.label);
    c.timer->StartTimer();
    c.t.advance(1.5f);
    c.label->text = "overwritten";
    // One frame after 1.5 s the reading is still 0:01, so this is the case where the clock has no
    // new second to format and must still notice the foreign text.
    c.t.step();
    EXPECT_EQ(c.label->text, "0:01");
}

namespace {

class Fade : public testing::Test {
protected:
    // Done in SetUp because a failed ASSERT here keeps the test body from running with null
    // pointers. Text and plate both start at alpha 0, and bg names the plate by its object.
    void SetUp() override {
        ASSERT_TRUE(t.loadJson(R"({"objects": [
            {"name": "Plate", "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
            {"name": "Instruction", "components": [{"type": "Text", "color": [1, 1, 1, 0]},
                                                   {"type": "FadeScript", "bg": "Plate"}]}]})"));
        fade = t.component<FadeScript>("Instruction");
        text = t.component<engine::Text>("Instruction");
        plate = t.component<engine::Image>("Plate");
    }
    TestRuntime t;
    FadeScript* fade = nullptr;
    engine::Text* text = nullptr;
    engine::Image* plate = nullptr;
};

} // namespace

// The fade moves by 0.01 a frame, whatever the frame's length, so the test counts frames instead
// of seconds.
TEST_F(Fade, InByAStepPerFrameThePlateFollowing) {
    fade->fadeIn();
    t.step();
    EXPECT_FLOAT_EQ(text->color.a, 0.01f);
    EXPECT_FLOAT_EQ(plate->color.a, 0.01f);
    // More frames than the hundred needed, to show that the fade stops by itself. Repeated
    // additions of 0.01 are not exact and may end just under 1, which costs one more step, hence
    // the upper bound of 1.011.
    for (int i = 0; i < 120; ++i)
        t.step();
    EXPECT_GE(text->color.a, 1.0f);
    EXPECT_LT(text->color.a, 1.011f) << "the guard stops it just past 1";
    EXPECT_EQ(plate->color.a, text->color.a);
}

// The guard lets a step through while alpha is not above 1, so exactly 1 still goes to 1.01. The
// state keeps saying fadingIn after the movement has ended.
TEST_F(Fade, InWhenAlreadyExactlyOpaqueTakesOneStepThenStops) {
    text->color.a = 1;
    fade->fadeIn();
    t.step();
    EXPECT_FLOAT_EQ(text->color.a, 1.01f);
    t.advance(1);
    EXPECT_FLOAT_EQ(text->color.a, 1.01f);
    EXPECT_EQ(fade->state(), "fadingIn");
}

TEST_F(Fade, OutTurnsBackAtOnceFromTheCurrentAlphaAndLogs) {
    fade->fadeIn();
    for (int i = 0; i < 30; ++i)
        t.step();
    // About 0.3 after thirty frames. The fade out must continue from this value, not jump to 1
    // first, so the next frame shows one step less.
    const float reached = text->color.a;
    fade->fadeOut();
    EXPECT_TRUE(t.log.contains("fadeOut()"));
    t.step();
    EXPECT_FLOAT_EQ(text->color.a, reached - 0.01f);
    // Long enough to pass zero. As on the way in, the last step may overshoot, here to no lower
    // than about -0.01.
    t.advance(1);
    EXPECT_LE(text->color.a, 0.0f);
    EXPECT_GT(text->color.a, -0.011f);
}

TEST(FlashingImage, TriangleWaveOnTheGlobalClock) {
    // With a rate of 3 the alpha climbs from 0 to 1 in a third of a second and falls back in the
    // next third. Half way up, at 1/6 s, it is 0.5.
    EXPECT_FLOAT_EQ(FlashingImage::pulseAlpha(0, 3), 0);
    EXPECT_FLOAT_EQ(FlashingImage::pulseAlpha(1.0 / 3, 3), 1);
    EXPECT_FLOAT_EQ(FlashingImage::pulseAlpha(1.0 / 6, 3), 0.5f);
    EXPECT_NEAR(FlashingImage::pulseAlpha(2.0 / 3, 3), 0, 1e-5f);
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Blink", "components": [
        {"type": "Image"}, {"type": "FlashingImage"}]}]})"));
    auto* image = t.component<engine::Image>("Blink");
    auto* flashing = t.component<FlashingImage>("Blink");
    t.advance(0.5f);
    // The expected value is computed from the runtime's clock, not from the time since flashing
    // began. At a clock time of 0.5 s the phase is 1.5, half way down, which gives 0.5.
    EXPECT_NEAR(image->color.a, FlashingImage::pulseAlpha(t.runtime->clock().time(), 3), 1e-5f);
    flashing->StopFlashing();
    t.advance(0.3f);
    // Stopping leaves the image fully opaque, not at the alpha it happened to have.
    EXPECT_EQ(image->color.a, 1);
    // Flashing resumes at the phase the global clock has reached, so the wave does not restart
    // from 0.
    flashing->StartFlashing();
    t.step();
    EXPECT_NEAR(image->color.a, FlashingImage::pulseAlpha(t.runtime->clock().time(), 3), 1e-5f);
}

TEST(FlashText, FadesInAndOutForEver) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Hint", "components": [
        {"type": "Text", "color": [1, 0, 0, 1]}, {"type": "FlashText"}]}]})"));
    auto* label = t.component<engine::Text>("Hint");
    // The samples below fall at 0.25, 0.45, 0.95 and 1.45 s: the middle and the end of the first
    // rise, the end of the fall, and the end of the second rise.
    t.advance(0.25f);
    EXPECT_NEAR(label->color.a, 0.5f, 0.05f);
    EXPECT_EQ(label->color.r, 1) << "the colour is kept";
    t.advance(0.2f);
    EXPECT_GT(label->color.a, 0.9f) << "rising for half a second";
    t.advance(0.5f);
    EXPECT_LT(label->color.a, 0.1f) << "then falling for half a second";
    t.advance(0.5f);
    EXPECT_GT(label->color.a, 0.9f) << "and again";
}

// The duration of 0 is set as well, so the second that runs at the end must pass with neither a
// label nor a usable fade time.
TEST(FlashText, WithoutALabelItReportsAndStaysIdle) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "Hint", "components": [
        {"type": "FlashText", "fadeDuration": 0}]}]})"));
    EXPECT_TRUE(t.log.contains("FlashText: no Text component found on \"Hint\""));
    t.advance(1);
}

namespace {

// Builds a scene whose ImageManager refers to objects P0, P1 and so on by name. Every picture
// object brings its own leading comma, so with 0 pictures both the list and the JSON stay well
// formed.
std::string carousel(int pictures) {
    std::string objects, refs;
    for (int i = 0; i < pictures; ++i) {
        objects += R"(, {"name": "P)" + std::to_string(i) + R"(", "components": [{"type": "Image"}]})";
        refs += std::string(i ? ", " : "") + "\"P" + std::to_string(i) + "\"";
    }
    return R"({"objects": [{"name": "Interstitial", "components": [{"type": "ImageManager", "images": [)" +
           refs + "]}]}" + objects + "]}";
}

// Reads each picture's own active flag. Pictures up to the given count must exist in the scene, as
// the found object is used without a check.
std::vector<bool> shown(TestRuntime& t, int pictures) {
    std::vector<bool> flags;
    for (int i = 0; i < pictures; ++i)
        flags.push_back(t.find(std::string("P").append(std::to_string(i)))->activeSelf());
    return flags;
}

} // namespace

TEST(Carousel, SevenPicturesOneAtATimeWrappingFromTheLast) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(carousel(7)));
    auto* pictures = t.component<ImageManager>("Interstitial");
    // The carousel starts on the last picture, index 6, so the first call wraps to index 0 and six
    // more calls return to where it began.
    EXPECT_EQ(shown(t, 7), (std::vector<bool>{false, false, false, false, false, false, true}));
    pictures->ShowNextImage();
    EXPECT_EQ(shown(t, 7), (std::vector<bool>{true, false, false, false, false, false, false}));
    for (int i = 0; i < 6; ++i)
        pictures->ShowNextImage();
    EXPECT_EQ(shown(t, 7), (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST(Carousel, FewerPicturesAreReportedOnceAndNeverOverrun) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(carousel(3)));
    EXPECT_EQ(t.log.errorCount(), 1u);
    EXPECT_TRUE(t.log.contains(
        "ImageManager on \"Interstitial\" has 3 of its 7 pictures; the missing ones are skipped"));
    auto* pictures = t.component<ImageManager>("Interstitial");
    // The starting index is 6, which has no picture here, so nothing is shown at first.
    EXPECT_EQ(shown(t, 3), (std::vector<bool>{false, false, false}));
    std::vector<int> indices;
    // The index still runs through all seven places. At 3 to 6 there is nothing to show, and the
    // eighth call is back at 0 without a further error.
    for (int i = 0; i < 8; ++i) {
        pictures->ShowNextImage();
        indices.push_back(pictures->current());
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(shown(t, 3), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(t.log.errorCount(), 1u);
}

TEST(Carousel, PicturesBeyondTheSeventhStayHidden) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(carousel(9)));
    auto* pictures = t.component<ImageManager>("Interstitial");
    // Two full rounds of seven, with both surplus pictures checked after every step.
    for (int i = 0; i < 14; ++i) {
        pictures->ShowNextImage();
        EXPECT_FALSE(t.find("P7")->activeSelf());
        EXPECT_FALSE(t.find("P8")->activeSelf());
    }
}

TEST(Carousel, NoPicturesIsAnErrorAndStaysIdle) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(carousel(0)));
    EXPECT_TRUE(t.log.contains("No images assigned to the ImageManager script."));
    // There is nothing to check afterwards: the call only has to return with an empty list.
    t.component<ImageManager>("Interstitial")->ShowNextImage();
}

TEST(Interstitial, FadesInStaysFadesOutAndSetsUpTheNextChallenge) {
    Visit v;
    auto& panel = v.rect("Interstitial");
    auto* group = v.t.runtime->scene().findPath("HUD/Interstitial")->getComponent<engine::CanvasGroup>();
    auto* ad = v.t.component<UIAdController>("Interstitial");
    EXPECT_EQ(ad->onScreen(), Vec2(0, 33));
    EXPECT_EQ(panel.anchoredPosition, Vec2(0, 560 + 720)) << "parked above: its height plus the screen's";
    EXPECT_EQ(group->alpha, 0);
    ad->CenterAndFadeIn();
    // The panel jumps to its place at once while its alpha is still 0; only the alpha is animated.
    EXPECT_EQ(panel.anchoredPosition, Vec2(0, 33));
    EXPECT_EQ(group->alpha, 0);
    v.t.advance(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    // The checks fall at 0.5, 1.1, 4.95, 5.5 and 6.1 s after the call: fading in during the first
    // second, opaque until 5 s, gone by 6 s.
    v.t.advance(0.6f);
    EXPECT_EQ(group->alpha, 1);
    v.t.advance(3.85f);
    EXPECT_EQ(group->alpha, 1);
    v.t.advance(0.55f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f) << "falling from 5 s after the call";
    // Half way through the fade out the level is still 1. It becomes 2 only by the time the panel
    // is invisible and parked again.
    EXPECT_EQ(v.game().gameLevel, 1);
    v.t.advance(0.6f);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(panel.anchoredPosition, Vec2(0, 560 + 720));
    EXPECT_EQ(v.game().gameLevel, 2);
}

TEST(Interstitial, ItsStoreLinkIsTheSettingAndABadOneOpensNothing) {
    {
        Visit v;
        v.t.component<UIAdController>("Interstitial")->OpenAppStore();
        ASSERT_EQ(v.t.platform.openedLinks().size(), 1u);
        EXPECT_EQ(v.t.platform.openedLinks()[0], "market://details?id=ca.holdshort.sequel&hl=en_CA");
    }
    TestRuntime t;
    // The file is written before the scene is loaded, and keepSettings has the scene use it as it
    // stands.
    std::ofstream(t.contentDir / "settings.json")
        << R"({"androidAppId": "x; rm -rf", "iOSAppId": "1", "promotedAppLink": "https://example.invalid/?id=a/b"})";
    ChallengeSceneSpec setup;
    setup.keepSettings = true;
    ASSERT_TRUE(loadChallengeScene(t, setup));
    // The two calls check different settings: this one the promoted link, the rating request the
    // app's own id. Each must refuse and log under its own name.
    t.component<UIAdController>("Interstitial")->OpenAppStore();
    t.component<GameManager>("scripts")->RequestRating();
    EXPECT_TRUE(t.platform.openedLinks().empty());
    EXPECT_TRUE(t.log.contains(
        "UIAdController: the promoted app's link \"https://example.invalid/?id=a/b\" is not a page of "
        "the store; no store page opened"));
    EXPECT_TRUE(t.log.contains(
        "GameManager: the app id \"x; rm -rf\" is not a store package id; no store page opened"));
}

TEST(CompletionPanel, TakesItsOwnPartsFadesInAndLeadsToTheMenu) {
    Visit v;
    auto* panel = v.t.component<UIPanelController>("Game Complete");
    EXPECT_EQ(panel->onScreen(), Vec2(0, 0));
    // Parked above the screen by its own height of 420 plus the screen's 720.
    EXPECT_EQ(v.rect("Game Complete").anchoredPosition, Vec2(0, 420 + 720));
    panel->CenterAndFadeIn();
    v.t.advance(1.1f);
    EXPECT_EQ(v.rect("Game Complete").anchoredPosition, Vec2(0, 0));
    // Well beyond the 5 s after which the interstitial leaves by itself; this panel waits for the
    // call below.
    v.t.advance(10);
    EXPECT_EQ(v.rect("Game Complete").anchoredPosition, Vec2(0, 0)) << "no timer of its own";
    panel->FadeOutAndMoveOffScreen();
    // The menu is loaded once the fade out of one second is over, so the panel pointer is not used
    // after this.
    v.t.advance(1.1f);
    EXPECT_EQ(v.t.runtime->scene().name(), "Menu");
}
