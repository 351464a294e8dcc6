// The pause of an airport visit on CYBW as the game loads it: every way in pauses the clock, the
// driving, the challenge clock, the timed steps and the sounds, and carries on where it stood;
// Leave airport goes to the menu; the Menu button's popup does not pause.
#include "challenge/PauseMenu.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"
#include "ui/TimerScript.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using engine::Key;
using engine::TimelineEntry;
using engine::Vec2;
using engine::Vec3;

// How the player pauses, and how the same player carries on.
struct Way {
    const char* what;
    std::optional<Key> key; // the key that pauses and carries on; none: the HUD's buttons
};

void PrintTo(const Way& w, std::ostream* os) {
    *os << w.what;
}

class Pause : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.load("CYBW"));
        auto* orbit = t.component<OrbitApproachAndDelete>("CameraRig");
        for (int i = 0; i < 60 * 60 && orbit->flyingIn(); ++i)
            t.step();
        ASSERT_FALSE(orbit->flyingIn());
        t.advance(1);
        pause = t.find("HUD")->child("PausePanel")->getComponent<PauseMenu>();
        ASSERT_NE(pause, nullptr);
    }
    void press(const std::string& path) {
        engine::GameObject* button = t.runtime->scene().findPath(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->getComponent<engine::Button>()->click()) << path;
    }
    void tap(Key key) {
        t.runtime->input().setKey(key, true);
        t.step();
        t.runtime->input().setKey(key, false);
        t.step();
    }
    void pauseBy(const Way& way) {
        if (way.key)
            tap(*way.key);
        else
            press("HUD/PauseButton");
        t.step();
    }
    void carryOnBy(const Way& way) {
        if (way.key)
            tap(*way.key);
        else
            press("HUD/PausePanel/Resume");
        t.step();
    }
    Vec2 panelAt() {
        return t.find("HUD")->child("PausePanel")->getComponent<engine::RectTransform>()->anchoredPosition;
    }
    Vec3 rig() { return t.find("CameraRig")->transform().position(); }
    float challengeClock() { return t.component<TimerScript>("scripts")->elapsed(); }
    // The last pause or resume of the sound device, if any.
    std::optional<TimelineEntry::Kind> lastHold() {
        const auto& timeline = t.platform.recorder().timeline();
        for (auto it = timeline.rbegin(); it != timeline.rend(); ++it)
            if (it->kind == TimelineEntry::Kind::PauseAll || it->kind == TimelineEntry::Kind::ResumeAll)
                return it->kind;
        return std::nullopt;
    }

    TestRuntime t{repositoryContentDir()};
    PauseMenu* pause = nullptr;
};

} // namespace

TEST_P(Pause, EverythingStandsUntilThePlayerCarriesOn) {
    t.runtime->input().setAxis("Vertical", 1); // taxiing ahead, and the stick stays pushed
    t.advance(1);
    ASSERT_TRUE(t.component<TimerScript>("scripts")->running());
    pauseBy(GetParam());
    ASSERT_TRUE(pause->paused());
    EXPECT_TRUE(t.runtime->paused());
    EXPECT_EQ(panelAt(), Vec2(0, 0)) << "the pause panel shows";
    EXPECT_EQ(lastHold(), TimelineEntry::Kind::PauseAll) << "the sounds hold";

    const Vec3 where = rig();
    const float clock = challengeClock();
    const double time = t.runtime->clock().time();
    t.advance(5);
    EXPECT_EQ(rig(), where) << "no driving";
    EXPECT_EQ(challengeClock(), clock);
    EXPECT_EQ(t.runtime->clock().time(), time);

    carryOnBy(GetParam());
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(t.runtime->paused());
    EXPECT_EQ(panelAt().y, PauseMenu::kParkedY);
    EXPECT_EQ(lastHold(), TimelineEntry::Kind::ResumeAll);
    t.advance(1);
    EXPECT_GT(glm::length(rig() - where), 5.0f) << "taxiing on";
    EXPECT_NEAR(challengeClock() - clock, 1.0f, 0.1f);
    EXPECT_EQ(t.log.errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, Pause,
                         ::testing::Values(Way{"Escape", Key::Escape}, Way{"P", Key::P},
                                           Way{"ControllerStart", Key::JoystickStart},
                                           Way{"HudButtons", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Pause, LeaveAirportGoesToTheMenuWithItsSoundsFree) {
    t.runtime->input().setKey(Key::P, true);
    t.step();
    t.runtime->input().setKey(Key::P, false);
    ASSERT_TRUE(pause->paused());
    press("HUD/PausePanel/Leave");
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "Menu");
    EXPECT_FALSE(t.runtime->paused());
    const auto& timeline = t.platform.recorder().timeline();
    int held = 0;
    for (const auto& e : timeline)
        held += e.kind == TimelineEntry::Kind::PauseAll    ? 1
                : e.kind == TimelineEntry::Kind::ResumeAll ? -1
                                                           : 0;
    EXPECT_EQ(held, 0) << "nothing of the menu starts into a held device";
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST_F(Pause, TheMenuButtonsPopupAsksWithoutPausing) {
    press("HUD/MenuButton");
    t.step();
    EXPECT_EQ(t.find("HUD")->child("QuitPopup")->getComponent<engine::RectTransform>()->anchoredPosition,
              Vec2(0, 0));
    EXPECT_FALSE(t.runtime->paused());
    const double time = t.runtime->clock().time();
    t.advance(1);
    EXPECT_GT(t.runtime->clock().time(), time) << "the game goes on behind the question";
    press("HUD/QuitPopup/No");
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "CYBW");
}

TEST_F(Pause, TheKeysLeaveAPauseOfTheDebriefAlone) {
    t.runtime->setPaused(true); // as the debrief map holds the game
    tap(Key::P);
    EXPECT_FALSE(pause->paused());
    EXPECT_EQ(panelAt().y, PauseMenu::kParkedY);
    EXPECT_TRUE(t.runtime->paused()) << "still the debrief's";
}
