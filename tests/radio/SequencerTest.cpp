#include "ClipFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "radio/Sounds.h"
#include "radio/VoicePacks.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFine = 0.001f; // frame time for tests that measure timing to the millisecond

struct Start {
    double time;
    std::string clip;
    float gain;
    float length;
};

class Sequencer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips = new ClipFolder;
        clips->writePack(1, 0.5f);
        clips->write("au_kelvor/cross", 0.6f);
        clips->write("au_kelvor/bye", 0.1f); // shorter than the overlap
        clips->write("au_kelvor/alpha", 0.8f);
        for (auto [word, seconds] : {std::pair{"contact", 0.537f},
                                     {"ground", 0.611f},
                                     {"holdshort", 0.449f},
                                     {"tower", 0.703f},
                                     {"via", 0.391f}})
            clips->write(std::string("au_kelvor/") + word, seconds);
        clips->writeSounds();
    }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }

    void load(const RadioSceneOptions& options = {}) {
        ASSERT_TRUE(t.loadJson(radioScene(options)));
        sounds = t.component<Sounds>("scripts");
        ASSERT_NE(sounds, nullptr);
    }
    void send(std::initializer_list<std::string> words, const std::string& rwy = "", int voice = 1) {
        sounds->transmissionQueue(voice, radioWords(words), rwy);
    }
    double now() const { return t.runtime->clock().time(); }
    // Steps until the frequency is free; returns the time it became free.
    double runUntilFree(float dt = kFine) {
        for (int i = 0; i < 100000 && sounds->frequencyActive; ++i)
            t.step(dt);
        EXPECT_FALSE(sounds->frequencyActive);
        return now();
    }
    std::vector<Start> voiceStarts() {
        std::vector<Start> starts;
        for (const auto& e : t.platform.recorder().starts())
            if (e.sourceName == "scripts#2")
                starts.push_back({e.time, e.clipName, e.gain, e.clip->length()});
        return starts;
    }
    static std::vector<std::string> names(const std::vector<Sounds::Clip>& list) {
        std::vector<std::string> out;
        for (const auto& clip : list)
            out.push_back(clip ? clip->name() : "(none)");
        return out;
    }
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const Start& s : voiceStarts())
            out.push_back(s.clip);
        return out;
    }

    static inline ClipFolder* clips = nullptr;
    TestRuntime t{{}, clips->root()};
    Sounds* sounds = nullptr;
};

struct WordsCase {
    std::vector<std::string> words;
    std::string rwy;
    std::vector<std::string> clips; // without the folder; the gap clip last is implied
};

TEST_F(Sequencer, WordsBecomeTheClipsOfTheCurrentPackEndingWithTheGap) {
    const WordsCase cases[] = {
        {{"cross", "runway", "zero", "eight", "taxi", "alpha"},
         "",
         {"cross", "runway", "zero", "eight", "taxi", "alpha"}},
        // words of the written clearance without a clip are dropped
        {{"its", "runway", "one", "seven"}, "", {"runway", "one", "seven"}},
        {{"taxiway", "continue", "short", "turn"}, "", {}},
        // exact, case-sensitive matching
        {{"Runway", "RUNWAY", "l", "r", "heathrow", "okay", "CYBW", "CYXX", "CYPK", "CYYJ"}, "", {}},
        {{"ok", "EGLL", "KJFK", "L", "R", "0", "9", "for", "is", "decimal"},
         "",
         {"okay", "heathrow", "johnfkennedy", "left", "right", "zero", "nine", "for", "is", "decimal"}},
    };
    load();
    for (const WordsCase& c : cases) {
        sounds->frequencyActive = true; // busy, so the transmission waits where we can read it
        Sounds::RadioWords rep;
        std::copy(c.words.begin(), c.words.end(), rep.begin());
        sounds->transmissionQueue(1, rep, c.rwy);
        std::vector<std::string> expected;
        for (const std::string& clip : c.clips)
            expected.push_back("au_kelvor/" + clip);
        expected.push_back("sounds/gap_1000");
        EXPECT_EQ(names(sounds->pendingVoiceList), expected) << "rwy '" << c.rwy << "'";
    }
    EXPECT_TRUE(played().empty());
}

TEST_F(Sequencer, ARunwayIsReadAfterTheWordsAsItsDigitsAndTheSideThatFollowsThem) {
    const WordsCase cases[] = {
        {{"holdshort"}, "RUNWAY 08L", {"holdshort", "runway", "zero", "eight", "left"}},
        {{}, "08", {"runway", "zero", "eight"}},
        // the word runway goes in any case and with or without blanks
        {{}, "RUNWAY08", {"runway", "zero", "eight"}},
        {{}, "runway 08l", {"runway", "zero", "eight", "left"}},
        {{}, " Runway  17 r ", {"runway", "one", "seven", "right"}},
        // the side only after the digits; C has no clip
        {{}, "26C", {"runway", "two", "six"}},
        {{}, "L08", {"runway", "zero", "eight"}},
        {{}, "08l-R", {"runway", "zero", "eight", "left"}},
        {{}, "RUNWAY", {"runway"}},
    };
    load();
    for (const WordsCase& c : cases) {
        t.platform.recorder().clear();
        Sounds::RadioWords rep;
        std::copy(c.words.begin(), c.words.end(), rep.begin());
        sounds->transmissionQueue(1, rep, c.rwy);
        runUntilFree(kFrame);
        t.advance(1.1f, kFrame);
        std::vector<std::string> expected;
        for (const std::string& clip : c.clips)
            expected.push_back("au_kelvor/" + clip);
        expected.push_back("sounds/gap_1000");
        EXPECT_EQ(played(), expected) << "rwy '" << c.rwy << "'";
    }
}

TEST_F(Sequencer, FirstClipStartsAtOnceOnAFreeFrequency) {
    load();
    const double called = now();
    send({"cross", "runway", "zero", "eight", "taxi", "alpha"});
    EXPECT_TRUE(sounds->frequencyActive);
    EXPECT_TRUE(sounds->pendingVoiceList.empty());
    ASSERT_EQ(voiceStarts().size(), 1u);
    EXPECT_EQ(voiceStarts()[0].clip, "au_kelvor/cross");
    EXPECT_DOUBLE_EQ(voiceStarts()[0].time, called);
    runUntilFree();
    EXPECT_EQ(played(), (std::vector<std::string>{"au_kelvor/cross", "au_kelvor/runway", "au_kelvor/zero",
                                                  "au_kelvor/eight", "au_kelvor/taxi", "au_kelvor/alpha",
                                                  "sounds/gap_1000"}));
    EXPECT_TRUE(sounds->activeVoiceList.empty());
}

TEST_F(Sequencer, EachClipStartsAFifthOfASecondBeforeThePreviousEnds) {
    load();
    const double t0 = now();
    send({"cross", "taxi"}); // 0.6 s, 0.5 s, then the 1 s gap clip
    const double free = runUntilFree();
    const auto starts = voiceStarts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1].time - t0, 0.4, 0.0015);
    EXPECT_NEAR(starts[2].time - t0, 0.7, 0.0025);
    EXPECT_NEAR(free - t0, 1.5, 0.0035);
}

TEST_F(Sequencer, AtGameFrameRatesNoClipStartsAFrameLaterThanTheFirstClipsStartPutsIt) {
    // lengths that are no whole number of frames, so every step fires a little after it is due
    load();
    for (float frame : {1.0f / 60, 1.0f / 30}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        t.platform.recorder().clear();
        send({"cross", "runway", "alpha", "taxi", "via", "contact", "ground", "holdshort", "tower"});
        runUntilFree(frame);
        const auto starts = voiceStarts();
        ASSERT_EQ(starts.size(), 10u);
        double due = starts[0].time;
        for (size_t i = 1; i < starts.size(); ++i) {
            due += std::max(0.0f, starts[i - 1].length - 0.2f);
            EXPECT_GE(starts[i].time, due - 1e-6) << starts[i].clip;
            EXPECT_LT(starts[i].time, due + frame + 1e-6) << starts[i].clip;
        }
        t.advance(1.1f, frame);
    }
}

TEST_F(Sequencer, AClipShorterThanTheOverlapHandsOverAtTheNextFrame) {
    load();
    send({"bye", "cross"});
    t.step(kFrame);
    const auto starts = voiceStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].clip, "au_kelvor/cross");
    EXPECT_NEAR(starts[1].time - starts[0].time, kFrame, 1e-6);
}

TEST_F(Sequencer, OnlyTheFirstClipTakesTheVolume) {
    load({.soundsFields = R"("volume": 0.5)"});
    send({"cross", "taxi"});
    runUntilFree();
    std::vector<float> gains;
    for (const Start& s : voiceStarts())
        gains.push_back(s.gain);
    EXPECT_EQ(gains, (std::vector<float>{0.5f, 1, 1}));
}

TEST_F(Sequencer, OnlyTheLatestWaitingTransmissionSurvivesAndStartsASecondAfterTheFrequencyFrees) {
    load();
    send({"cross"});
    t.advance(0.2f, kFine);
    send({"alpha"});
    send({"taxi"});
    EXPECT_EQ(names(sounds->pendingVoiceList),
              (std::vector<std::string>{"au_kelvor/taxi", "sounds/gap_1000"}));
    const double free = runUntilFree();
    t.advance(1.2f, kFine);
    EXPECT_EQ(played(), (std::vector<std::string>{"au_kelvor/cross", "sounds/gap_1000", "au_kelvor/taxi"}));
    EXPECT_NEAR(voiceStarts()[2].time - free, 1.0, 0.0015);
    EXPECT_TRUE(sounds->pendingVoiceList.empty());
}

TEST_F(Sequencer, ATransmissionDuringTheSettlingSecondStartsAtOnce) {
    load();
    send({"cross"});
    runUntilFree();
    t.advance(0.5f, kFine);
    const double called = now();
    send({"taxi"});
    t.advance(1.0f, kFine); // past the pendingToActive of the first transmission
    const auto starts = voiceStarts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[2].clip, "au_kelvor/taxi");
    EXPECT_DOUBLE_EQ(starts[2].time, called);
    EXPECT_NEAR(starts[3].time - called, 0.3, 0.0015); // the gap clip, on the second's own timing
}

TEST_F(Sequencer, NoKnownWordStillPlaysTheGapClipAndHoldsTheFrequencyForIt) {
    load();
    const double t0 = now();
    send({"its", "taxiway"});
    EXPECT_EQ(played(), (std::vector<std::string>{"sounds/gap_1000"}));
    EXPECT_NEAR(runUntilFree() - t0, 0.8, 0.0015);
}

TEST_F(Sequencer, AClipMissingFromThePackIsLeftOut) {
    load();
    VoiceScript* pack = t.find("scripts")->child("voiceFiles")->getComponent<Voice1>();
    pack->alpha = nullptr;
    send({"taxi", "alpha", "cross"});
    runUntilFree();
    EXPECT_EQ(played(), (std::vector<std::string>{"au_kelvor/taxi", "au_kelvor/cross", "sounds/gap_1000"}));
}

TEST_F(Sequencer, AVoiceOutsideOneToSixKeepsThePreviousPack) {
    load();
    for (auto [word, voice] : {std::pair{"taxi", 1}, std::pair{"cross", 7}, std::pair{"alpha", 0}}) {
        send({word}, "", voice);
        runUntilFree();
        t.advance(1.1f, kFine);
    }
    EXPECT_EQ(played(), (std::vector<std::string>{"au_kelvor/taxi", "sounds/gap_1000", "au_kelvor/cross",
                                                  "sounds/gap_1000", "au_kelvor/alpha", "sounds/gap_1000"}));
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST_F(Sequencer, StartUpTakesTheThreeSourcesAndQuietensTheFirst) {
    load();
    const auto sources = t.find("scripts")->getComponents<engine::AudioSource>();
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.15f);
    EXPECT_FLOAT_EQ(sources[1]->volume, 1);
    send({"cross"});
    sounds->playSuccess();
    const auto starts = t.platform.recorder().starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].sourceName, "scripts#2");
    EXPECT_EQ(starts[1].sourceName, "scripts#1");
}

struct BrokenScene {
    const char* what;
    RadioSceneOptions scene;
    const char* error;
    bool plays; // the gap clip still sounds on the voice source
};

TEST_F(Sequencer, AMissingPartOfTheSceneIsReportedOnceAndNeverHoldsTheFrequency) {
    const BrokenScene cases[] = {
        {"no voiceFiles", {.voiceFiles = false, .soundsFields = {}}, "has no child \"voiceFiles\"", true},
        {"no pack 1",
         {.packs = R"({"type": "Voice2"})", .soundsFields = {}},
         "finds no Voice1 on \"voiceFiles\"",
         true},
        {"two sources", {.audioSources = 2, .soundsFields = {}}, "needs three audio sources, found 2", false},
    };
    for (const BrokenScene& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuntime fresh{{}, clips->root()};
        ASSERT_TRUE(fresh.loadJson(radioScene(c.scene)));
        Sounds* s = fresh.component<Sounds>("scripts");
        s->transmissionQueue(1, radioWords({"cross", "taxi"}), "08");
        for (int i = 0; i < 200 && s->frequencyActive; ++i)
            fresh.step(kFrame);
        EXPECT_FALSE(s->frequencyActive);
        size_t errors = 0;
        for (const auto& line : fresh.log.lines())
            errors += line.level == engine::LogLevel::Error && line.text.find(c.error) != std::string::npos;
        EXPECT_EQ(errors, 1u); // at start-up or for the transmission, once
        EXPECT_EQ(fresh.platform.recorder().starts().size(), c.plays ? 1u : 0u);
    }
}

TEST_F(Sequencer, WithoutAGapClipNothingToSayNeverHoldsTheFrequency) {
    ASSERT_TRUE(t.loadJson(radioScene({.soundsFields = R"("gap_1000": null)"})));
    sounds = t.component<Sounds>("scripts");
    send({"its"});
    EXPECT_FALSE(sounds->frequencyActive);
    sounds->transmit(); // with an empty active list
    EXPECT_FALSE(sounds->frequencyActive);
    send({"taxi"});
    EXPECT_TRUE(sounds->frequencyActive);
    runUntilFree();
    EXPECT_EQ(played(), (std::vector<std::string>{"au_kelvor/taxi"}));
}

} // namespace
