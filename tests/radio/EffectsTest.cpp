#include "ClipFolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "radio/MusicManager.h"
#include "radio/Sounds.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Kind = engine::TimelineEntry::Kind;

class Effects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips = new ClipFolder;
        clips->writeSounds();
        clips->write("music/menu", 2.0f);
    }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }
    engine::Vec3 cameraPosition() { return t.find("Main Camera")->transform().localPosition(); }

    static inline ClipFolder* clips = nullptr;
    TestRuntime t{{}, clips->root()};
};

TEST_F(Effects, EachPlayerPlaysItsClipOnceOnTheEffectSourceAtItsScale) {
    const struct {
        const char* operation;
        const char* clip;
        float scale;
    } cases[] = {
        {"playExplosion", "sounds/explosion", 1.5f},       {"playGap", "sounds/gap_1000", 1},
        {"playSuccess", "sounds/success", 1.3f},           {"playFailure", "sounds/failure", 1.5f},
        {"playIncursion", "sounds/incursion", 1.5f},       {"playWhoops", "sounds/whoops", 1.5f},
        {"playNotification", "sounds/notification", 0.4f}, {"playAchievement", "sounds/achievement", 0.3f},
    };
    ASSERT_TRUE(t.loadJson(radioScene({.packs = "", .soundsFields = {}})));
    Sounds& sounds = *t.component<Sounds>("scripts");
    for (const auto& c : cases) {
        t.platform.recorder().clear();
        ASSERT_TRUE(t.runtime->call(sounds, c.operation)) << c.operation;
        const auto starts = t.platform.recorder().starts();
        ASSERT_EQ(starts.size(), 1u) << c.operation;
        EXPECT_EQ(starts[0].kind, Kind::OneShot);
        EXPECT_EQ(starts[0].sourceName, "scripts#1");
        EXPECT_EQ(starts[0].clipName, c.clip);
        EXPECT_FLOAT_EQ(starts[0].gain, c.scale) << c.operation;
    }
}

TEST_F(Effects, PlayersGivenASourcePlayOnThatSource) {
    ASSERT_TRUE(t.loadJson(radioScene({.packs = "", .soundsFields = {}})));
    Sounds& sounds = *t.component<Sounds>("scripts");
    engine::AudioSource& quiet = *t.find("scripts")->getComponents<engine::AudioSource>()[0]; // volume 0.15
    sounds.playTouchdown(quiet);
    sounds.playReverser(quiet);
    sounds.playStartup(quiet);
    const auto starts = t.startsOn("scripts#0");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].clipName, "sounds/touchdown");
    EXPECT_FLOAT_EQ(starts[0].gain, 0.15f * 0.1f);
    EXPECT_EQ(starts[1].clipName, "sounds/reverser");
    EXPECT_FLOAT_EQ(starts[1].gain, 0.15f);
    EXPECT_EQ(starts[2].clipName, "sounds/startup");
}

TEST_F(Effects, TwoIncursionsInQuickSuccessionOverlap) {
    ASSERT_TRUE(t.loadJson(radioScene({.packs = "", .soundsFields = {}})));
    Sounds& sounds = *t.component<Sounds>("scripts");
    sounds.playIncursion();
    t.step();
    sounds.playIncursion();
    t.advance(0.5f);
    const auto starts = t.startsOn("scripts#1");
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& e : t.platform.recorder().timeline())
        EXPECT_TRUE(e.kind == Kind::OneShot) << "nothing stops the first copy";
}

// --- trigger sounds --------------------------------------------------------------------------

std::string triggerScene(const std::string& player) {
    return R"({"objects": [
        {"name": "Main Camera", "position": [0, 5, 0], "components": [{"type": "Camera"}, {"type": "CameraShake"}]},
        {"name": "pad", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                       {"type": "AudioSource", "clip": "sounds/startup"}, )" +
           player + R"(]},
        {"name": "ball", "position": [0, 0, 20],
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.5}]}]})";
}

constexpr const char* kFourClips =
    R"("audioClips": ["sounds/success", "sounds/failure", "sounds/whoops", "sounds/incursion"])";

struct Entry {
    float at; // seconds after the first entry
    bool tagged;
    bool plays; // a sound and a shake answer it
};

class TriggerSounds : public Effects {
protected:
    // Sends the ball through the pad at each time of `entries`; checks sound and shake.
    void run(const std::vector<Entry>& entries) {
        engine::GameObject& ball = *t.find("ball");
        const double t0 = t.runtime->clock().time();
        size_t plays = 0;
        for (const Entry& e : entries) {
            SCOPED_TRACE(testing::Message() << "entry at " << e.at << " s");
            while (t.runtime->clock().time() - t0 < e.at - 1e-6)
                t.step();
            ball.setTag(e.tagged ? "DetectThis" : "Untagged");
            const engine::Vec3 before = cameraPosition();
            ball.transform().setPosition({0, 0, 0});
            t.step();
            ball.transform().setPosition({0, 0, 20});
            t.step();
            plays += e.plays;
            EXPECT_EQ(t.startsOn("pad#0").size(), plays);
            EXPECT_EQ(cameraPosition() != before, e.plays) << "shaken";
        }
    }
};

TEST_F(TriggerSounds, RandomSoundPlayerPlaysOneOfItsFourClipsThenCoolsDown) {
    ASSERT_TRUE(
        t.loadJson(triggerScene(std::string(R"({"type": "RandomSoundPlayer", )") + kFourClips + "}")));
    run({{0, false, true}, {3, false, false}, {9.9f, false, false}, {11, false, true}, {11.6f, true, false}});
    EXPECT_EQ(t.log.count("Sound is on cooldown. Please wait."), 3u);
    EXPECT_EQ(t.log.errorCount(), 0u);
    for (const auto& e : t.startsOn("pad#0")) {
        EXPECT_EQ(e.kind, Kind::Play);
        EXPECT_NE(std::string(kFourClips).find(e.clipName), std::string::npos) << e.clipName;
    }
}

TEST_F(TriggerSounds, RandomSoundPlayerReachesEachOfItsClips) {
    engine::random().seed(7);
    ASSERT_TRUE(t.loadJson(triggerScene(std::string(R"({"type": "RandomSoundPlayer", "cooldownTime": 0, )") +
                                        kFourClips + "}")));
    std::vector<Entry> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({i * 0.6f, false, true});
    run(entries);
    std::set<std::string> heard;
    for (const auto& e : t.startsOn("pad#0"))
        heard.insert(e.clipName);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(TriggerSounds, RandomSoundPlayerWithoutFourClipsSaysSoAndStaysSilent) {
    ASSERT_TRUE(t.loadJson(triggerScene(
        R"({"type": "RandomSoundPlayer", "audioClips": ["sounds/success", "sounds/failure", "sounds/whoops"]})")));
    EXPECT_EQ(t.log.count("Please assign exactly 4 audio clips in the Inspector."), 1u);
    run({{0, true, false}, {12, true, false}});
    EXPECT_EQ(t.log.count("Sound is on cooldown. Please wait."), 2u);
}

TEST_F(TriggerSounds, PlaySoundOnCollisionAnswersOnlyTaggedObjectsThenCoolsDown) {
    ASSERT_TRUE(t.loadJson(triggerScene(R"({"type": "PlaySoundOnCollision"})")));
    // the untagged entry starts no cooldown; the second tagged one within 1 s is ignored silently
    run({{0, false, false}, {0.6f, true, true}, {1.3f, true, false}, {1.7f, true, true}});
    EXPECT_TRUE(t.log.lines().empty());
    for (const auto& e : t.startsOn("pad#0"))
        EXPECT_EQ(e.clipName, "sounds/startup");
}

// --- music -----------------------------------------------------------------------------------

class Music : public Effects {
protected:
    void SetUp() override {
        t.loadJson(R"({"objects": [{"name": "Main Camera"}]})", "Airport");
        load("Menu");
    }
    void load(const std::string& scene) {
        const std::string json = scene == "Menu" ? R"({"objects": [{"name": "music", "components": [
                       {"type": "AudioSource", "clip": "music/menu", "loop": true, "playOnAwake": true},
                       {"type": "MusicManager"}]}]})"
                                                 : R"({"objects": [{"name": "Main Camera"}]})";
        ASSERT_TRUE(t.loadJson(json, scene));
        t.step();
    }
    size_t musicObjects() {
        size_t count = 0;
        for (const auto& root : t.runtime->scene().roots())
            count += root->name() == "music" && !root->destroyed();
        return count;
    }
    size_t musicPlays() { return t.startsOn("music#0").size(); }
    bool musicStopped() {
        const auto plays = t.startsOn("music#0");
        for (const auto& e : t.platform.recorder().timeline())
            if ((e.kind == Kind::Stop || e.kind == Kind::Release) && e.source == plays.at(0).source)
                return true;
        return false;
    }
};

TEST_F(Music, SurvivesLoadsAndIsNotStartedTwice) {
    engine::GameObject* music = t.find("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(musicPlays(), 1u);
    load("Airport");
    EXPECT_EQ(t.find("music"), music);
    load("Menu"); // back in the menu: the new music object goes, the old plays on
    EXPECT_EQ(musicObjects(), 1u);
    EXPECT_EQ(t.find("music"), music);
    EXPECT_EQ(musicPlays(), 1u);
    EXPECT_FALSE(musicStopped());
}

TEST_F(Music, AfterDestroyMusicManagerTheNextMusicObjectTakesOver) {
    engine::GameObject* music = t.find("music");
    ASSERT_TRUE(t.runtime->call(*music->getComponent<MusicManager>(), "DestroyMusicManager"));
    load("Airport");
    EXPECT_EQ(musicObjects(), 0u);
    EXPECT_TRUE(musicStopped());
    load("Menu");
    EXPECT_EQ(musicObjects(), 1u);
    EXPECT_EQ(musicPlays(), 2u);
    load("Airport");
    EXPECT_EQ(musicObjects(), 1u) << "the new instance survives loads too";
}

} // namespace
