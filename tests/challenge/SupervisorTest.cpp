// The supervisor panel: faces by mood and character, the 3 s removal, the early removal by an
// older message, missing faces, and the verdict phrases.
#include "challenge/ChallengeScene.h"
#include "challenge/FeedbackPhrases.h"
#include "challenge/GameManager.h"
#include "challenge/Panel_supervisor.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <span>

using Mood = Panel_supervisor::SupervisorMood;
using Choice = GameManager::Supervisor_Choice;
using engine::Vec2;

namespace {

const Vec2 kFaceShown{-287, -13}, kFaceParked{-10000, -13};
const Vec2 kPanelShown{-507, 288}, kPanelParked{-751, 3000};

class Supervisor : public testing::Test {
protected:
    void SetUp() override {
        // the start-up draw picked some character; the tests choose their own
        GameManager::supervisor = Choice::Rinna;
        panel = v.t.component<Panel_supervisor>("scripts");
        v.t.advance(3.1f); // any message of the set-up has gone
    }
    void TearDown() override { GameManager::supervisor = Choice::Rinna; }
    Vec2 face(const std::string& name) { return v.rect("Panel_supervisor/faces/" + name).anchoredPosition; }
    Vec2 panelAt() { return v.rect("Panel_supervisor").anchoredPosition; }

    Visit v;
    Panel_supervisor* panel = nullptr;
};

} // namespace

TEST(SupervisorFaces, PathIsMoodWordAndCharacterNumber) {
    struct Case {
        Mood mood;
        Choice who;
        const char* path;
    };
    const Case cases[] = {
        {Mood::happy, Choice::Rinna, "faces/happy3"},
        {Mood::pleased, Choice::Bodrel, "faces/pleased4"},
        {Mood::veryhappy, Choice::Pruma, "faces/veryhappy7"},
        {Mood::angry, Choice::Kesbo, "faces/angry1"},
        {Mood::terrified, Choice::Feswick, "faces/terrified5"},
        {Mood::neutral, Choice::Osselt, "faces/neutral6"},
        {static_cast<Mood>(9), Choice::Alvane, "faces/2"},
        {Mood::shocked, static_cast<Choice>(7), "faces/shocked0"},
    };
    for (const Case& c : cases) {
        GameManager::supervisor = c.who;
        EXPECT_EQ(Panel_supervisor::facePath(c.mood), c.path);
    }
    GameManager::supervisor = Choice::Rinna;
}

TEST_F(Supervisor, AMessageShowsPanelFaceAndTextForThreeSeconds) {
    panel->addMessage(Mood::happy, "x");
    EXPECT_EQ(panelAt(), kPanelShown);
    EXPECT_EQ(face("happy3"), kFaceShown);
    EXPECT_EQ(v.text("Panel_supervisor/body_text"), "x");
    v.t.advance(2.9f);
    EXPECT_EQ(panelAt(), kPanelShown);
    v.t.advance(0.2f);
    EXPECT_EQ(panelAt(), kPanelParked);
    EXPECT_EQ(face("happy3"), kFaceParked);
}

TEST_F(Supervisor, AnOlderRemovalParksANewerMessageEarlyAndNoFaceIsLeftBehind) {
    panel->addMessage(Mood::happy, "first");
    v.t.advance(1);
    panel->addMessage(Mood::pleased, "second");
    EXPECT_EQ(face("pleased3"), kFaceShown);
    EXPECT_EQ(face("happy3"), kFaceParked) << "the face shown before is parked, not left over the new one";
    v.t.advance(2.05f); // 3 s after the first message
    EXPECT_EQ(panelAt(), kPanelParked) << "the second message stayed up only about 2 s";
    EXPECT_EQ(face("pleased3"), kFaceParked);
    panel->addMessage(Mood::angry, "third");
    EXPECT_EQ(face("happy3"), kFaceParked);
    EXPECT_EQ(face("pleased3"), kFaceParked);
    EXPECT_EQ(face("angry3"), kFaceShown);
}

TEST_F(Supervisor, TheSameFaceTwiceStaysShown) {
    panel->addMessage(Mood::angry, "one");
    panel->addMessage(Mood::angry, "two");
    EXPECT_EQ(face("angry3"), kFaceShown);
    EXPECT_EQ(v.text("Panel_supervisor/body_text"), "two");
}

TEST_F(Supervisor, RemovalBeforeAnyMessageParksThePanelOnly) {
    v.rect("Panel_supervisor").anchoredPosition = kPanelShown;
    v.rect("Panel_supervisor/faces/neutral3").anchoredPosition = kFaceShown; // as a scene might leave it
    panel->removeMessage();
    EXPECT_EQ(panelAt(), kPanelParked);
    EXPECT_EQ(face("neutral3"), kFaceShown) << "no face was shown by a message, so none is parked";
}

TEST_F(Supervisor, AMissingFaceIsReportedAndTheMessageStillShows) {
    GameManager::supervisor = static_cast<Choice>(12);
    v.t.log.clear();
    panel->addMessage(Mood::happy, "no face");
    EXPECT_EQ(v.t.log.errorCount(), 1u);
    EXPECT_TRUE(v.t.log.contains("Panel_supervisor: \"Panel_supervisor\" has no face \"faces/happy0\""));
    EXPECT_EQ(panelAt(), kPanelShown);
    EXPECT_EQ(v.text("Panel_supervisor/body_text"), "no face");
    v.t.advance(3.1f);
    EXPECT_EQ(panelAt(), kPanelParked);
    EXPECT_EQ(v.t.log.errorCount(), 1u);
}

TEST(SupervisorWithoutPanel, MissingPanelAndLabelAreReportedNotFatal) {
    TestRuntime t;
    ASSERT_TRUE(
        t.loadJson(R"({"objects": [{"name": "scripts", "components": [{"type": "Panel_supervisor"}]}]})"));
    auto* panel = t.component<Panel_supervisor>("scripts");
    panel->addMessage(Mood::angry, "anyone?");
    EXPECT_TRUE(t.log.contains("Panel_supervisor: the scene has no object \"Panel_supervisor\""));
    EXPECT_TRUE(t.log.contains("Panel_supervisor: the scene has no object \"body_text\""));
    t.advance(3.1f); // the scheduled removal finds nothing either, and does not say so again
    EXPECT_EQ(t.log.errorCount(), 2u);
}

// Every outcome has something to say, no phrase is blank or padded, and no phrase is said for two
// outcomes; within a pool only the clean pool's one phrase comes twice (so it is drawn twice as often).
TEST(FeedbackPhrases, EachOutcomeHasItsOwnPhrases) {
    const std::span<const std::string_view> pools[] = {kIncursionPool, kSeveralErrorsPool, kOneErrorPool,
                                                       kCleanPool};
    std::map<std::string_view, std::set<size_t>> poolsOf;
    std::map<std::string_view, int> timesInClean;
    for (size_t p = 0; p < std::size(pools); ++p) {
        EXPECT_FALSE(pools[p].empty()) << "pool " << p;
        for (std::string_view phrase : pools[p]) {
            EXPECT_FALSE(phrase.empty()) << "pool " << p;
            EXPECT_TRUE(!phrase.empty() && phrase.front() != ' ' && phrase.back() != ' ')
                << "pool " << p << ": \"" << phrase << "\"";
            poolsOf[phrase].insert(p);
        }
    }
    for (auto& [phrase, in] : poolsOf)
        EXPECT_EQ(in.size(), 1u) << "\"" << phrase << "\" is said for more than one outcome";
    for (size_t p = 0; p < std::size(pools); ++p) {
        std::set<std::string_view> distinct(pools[p].begin(), pools[p].end());
        EXPECT_EQ(pools[p].size() - distinct.size(), p == 3 ? 1u : 0u) << "repeated phrases in pool " << p;
    }
}
