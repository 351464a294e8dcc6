#include "SpeechData.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace assets {
namespace {

namespace fs = std::filesystem;

TEST(SpeechData, TheGamesSpeechLoads) {
    const SpeechData speech = loadSpeech(fs::path(HOLDSHORT_CONTENT_DIR) / "speech");
    // one clip per field of a voice pack, except the shared cockpit sound
    EXPECT_EQ(speech.words.size(), 262u);
    auto clipOf = [&](const std::string& field) {
        const auto w = std::find_if(speech.words.begin(), speech.words.end(),
                                    [&](const SpokenWord& word) { return word.field == field; });
        return w == speech.words.end() ? std::string("(missing)") : w->clip;
    };
    EXPECT_EQ(clipOf("decimal_"), "decimal");
    EXPECT_EQ(clipOf("for_"), "for");
    EXPECT_EQ(clipOf("is_"), "is");
    EXPECT_EQ(clipOf("aborttakeoff"), "aborttakeoff");
    EXPECT_EQ(clipOf("miami"), "miami");

    std::vector<std::string> folders;
    for (const auto& pack : speech.packs)
        folders.push_back(pack.folder);
    EXPECT_EQ(folders, (std::vector<std::string>{"au_kelvor", "uk_sunnel", "us_drova", "us_pelquin",
                                                 "us_ostra", "us_fendle"}));
    // pack 3 borrows its 34 city clips from us_ostra, so its folder lacks them
    for (const auto& pack : speech.packs)
        EXPECT_EQ(pack.omit.size(), pack.folder == "us_drova" ? 34u : 0u) << pack.folder;
    const auto& drova = speech.packs[2];
    EXPECT_TRUE(drova.omit.contains("portland"));
    EXPECT_TRUE(drova.omit.contains("miami"));
    EXPECT_FALSE(drova.omit.contains("newark"));

    std::set<std::string> voices;
    for (const auto& pack : speech.packs)
        voices.insert(pack.voice.describe());
    EXPECT_EQ(voices.size(), 6u) << "every pack should sound different";
}

class SpeechErrors : public testing::Test {
protected:
    void SetUp() override {
        // ctest runs each case as its own process, in parallel: one folder per case and process
        dir_ =
            fs::path(testing::TempDir()) /
            ("speech-errors-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        write("words.json", R"({"alpha": "alfa", "for_": "for"})");
        write("voices.json", R"({"voices": [{"folder": "au_test", "voice": "en-gb"}]})");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    std::string errorOf() {
        try {
            (void)loadSpeech(dir_);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "(no error)";
    }

    fs::path dir_;
};

TEST_F(SpeechErrors, AGoodPairLoads) {
    const SpeechData speech = loadSpeech(dir_);
    ASSERT_EQ(speech.words.size(), 2u);
    EXPECT_EQ(speech.words[1].clip, "for");
    EXPECT_EQ(speech.packs.at(0).voice.rate, 175);
}

TEST_F(SpeechErrors, AVoicesOwnRadioSettingsGoOverTheSharedOnes) {
    write("voices.json", R"({"radio": {"tailSeconds": 0.3, "noiseDb": -60},
        "voices": [{"folder": "a", "synth": "flite", "voice": "rms", "before": "say", "after": "now",
                    "radio": {"tailSeconds": 0.2}},
                   {"folder": "b", "voice": "en"}]})");
    const SpeechData speech = loadSpeech(dir_);
    ASSERT_EQ(speech.packs.size(), 2u);
    EXPECT_EQ(speech.packs[0].radio.tail, 0.2);
    EXPECT_EQ(speech.packs[0].radio.noiseDb, -60);
    EXPECT_EQ(speech.packs[1].radio.tail, 0.3);
    EXPECT_EQ(speech.packs[0].voice.before, "say");
    EXPECT_EQ(speech.packs[0].radio.sampleRate, 8000);
}

TEST_F(SpeechErrors, NameTheFileAndTheEntry) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"words.json", R"({"alpha": "alfa",})", "words.json:1:18: syntax error"},
        {"words.json", R"({"Alpha": "alfa"})", "words.json: \"Alpha\": a clip field"},
        {"words.json", R"({"alpha": ""})", "words.json: \"alpha\": expected a non-empty string"},
        {"words.json", R"({"for": "for", "for_": "for"})", "a second word with the clip 'for'"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": "en", "rate": 900}]})",
         "voices.json: voices[0].rate: expected a whole number from 80 to 450, got 900"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": "en", "omit": ["bravo"]}]})",
         "voices[0].omit: \"bravo\" is not a word of words.json"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": "en"}, {"folder": "a", "voice": "en"}]})",
         "voices[1].folder: \"a\" is used twice"},
        {"voices.json", R"({"voices": [{"folder": "a"}]})", "voices[0].voice: missing"},
        {"voices.json", R"({"radio": {"lowCut": 300}, "voices": [{"folder": "a", "voice": "en"}]})",
         "radio.lowCut: unknown setting"},
        {"voices.json", R"({"radio": {"lowCutHz": 5000}, "voices": [{"folder": "a", "voice": "en"}]})",
         "radio: the band must satisfy"},
        {"voices.json", R"({"voices": []})", "voices: expected a list of voice packs"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": ["en"]}]})",
         "voices[0].voice: expected a non-empty string, got a list"},
        {"voices.json", R"({"voices": [{"folder": "a", "synth": "festival", "voice": "kal"}]})",
         "voices[0].synth: expected \"espeak-ng\" or \"flite\""},
        {"voices.json", R"({"voices": [{"folder": "a", "synth": "flite", "voice": "rms", "rate": 160}]})",
         "voices[0]: rate, pitch and range are settings of espeak-ng voices"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": "en", "before": "say"}]})",
         "voices[0]: stretch, pitchHz, before and after are settings of flite voices"},
        {"voices.json",
         R"({"voices": [{"folder": "a", "synth": "flite", "voice": "rms", "after": "again."}]})",
         "voices[0].after: a carrier phrase is words of letters and blanks"},
        {"voices.json", R"({"voices": [{"folder": "a", "synth": "flite", "voice": "rms", "speed": 2}]})",
         "voices[0].speed: expected a number from 0.8"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": "en", "radio": {"highCutHz": 4500}}]})",
         "voices[0].radio: the band must satisfy 20 < lowCutHz < highCutHz < sampleRate / 2"},
    };
    for (const auto& c : cases) {
        SetUp();
        write(c.file, c.text);
        EXPECT_NE(errorOf().find(c.expected), std::string::npos) << c.text << "\n gave: " << errorOf();
    }
}

TEST_F(SpeechErrors, HugeKeysAndDeepNestingGiveAShortErrorAndNoCrash) {
    const std::string longKey(50000, 'a');
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* file;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"words.json", R"({")" + longKey + R"(X": "alfa"})", ": a clip field is lower-case letters"},
        {"words.json", R"({")" + longKey + R"(": "alfa"})", ": a clip field is at most 64 letters"},
        // refused while parsing: a copy of the value would walk it as deep as it goes
        {"words.json", R"({")" + longKey + R"(": )" + deep + "}",
         "words.json:1:50069: arrays and objects nest deeper than 64"},
        {"voices.json", R"({"voices": [{"folder": "a", "voice": )" + deep + "}]}",
         "voices.json:1:99: arrays and objects nest deeper than 64"},
        {"voices.json", R"({"radio": {")" + longKey + R"(": 1}, "voices": [{"folder": "a", "voice": "en"}]})",
         ": unknown setting"},
    };
    for (const auto& c : cases) {
        SetUp();
        write(c.file, c.text);
        const std::string error = errorOf();
        EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 400u) << "the message repeats the whole value";
    }
}

TEST_F(SpeechErrors, AMissingFileIsNamed) {
    fs::remove(dir_ / "voices.json");
    EXPECT_NE(errorOf().find("voices.json: cannot open"), std::string::npos) << errorOf();
}

} // namespace
} // namespace assets
