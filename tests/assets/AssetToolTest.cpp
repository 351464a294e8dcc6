// holdshort-assets as the build runs it, on a small word list: the same keys give the same clips
// bit for bit, whatever the order and the number of workers, and a voice speaks at its pitch.
#include "Pitch.h"
#include "Wav.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace assets {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class AssetTool : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("holdshort-asset-tool-" + std::to_string(getpid()));
        fs::remove_all(root_);
        const fs::path content = root_ / "content";
        fs::create_directories(content / "speech");
        for (const auto& entry : fs::directory_iterator(HOLDSHORT_CONTENT_DIR))
            if (entry.path().filename() != "speech")
                fs::create_directory_symlink(entry.path(), content / entry.path().filename());
        // the readback dictionary is written from the real pronunciations beside the test's words
        fs::create_symlink(fs::path(HOLDSHORT_CONTENT_DIR) / "speech" / "extra.dict",
                           content / "speech" / "extra.dict");
        std::ofstream(content / "speech" / "words.json")
            << R"({"alpha": "alpha", "eight": "eight", "holdshort": "hold short", "nine": "niner"})";
        // an espeak-ng variant that breathes with random noise, flite words cut from a phrase, and
        // a voice moved off its accent model to a pitch of its own
        std::ofstream(content / "speech" / "voices.json") << R"({"voices": [
            {"folder": "breath", "voice": "en-gb-x-rp+f2"},
            {"folder": "carrier", "synth": "flite", "voice": "awb", "pitchHz": 160, "before": "say", "after": "again"},
            {"folder": "accent", "synth": "flite", "voice": "rms", "pitchHz": 130, "before": "say", "after": "now"}]})";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the tool into `output`; its exit code, and its output in `log`.
    int run(const std::string& output, int jobs, std::string& log) {
        const fs::path logFile = root_ / (output + ".log");
        const std::string command = std::string(HOLDSHORT_ASSET_TOOL) + " --content " +
                                    (root_ / "content").string() + " --output " + (root_ / output).string() +
                                    " -j " + std::to_string(jobs) + " > " + logFile.string() + " 2>&1";
        const int status = std::system(command.c_str());
        log = bytesOf(logFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void make(const std::string& output, int jobs) {
        std::string log;
        ASSERT_EQ(run(output, jobs, log), 0) << log;
    }

    fs::path root_;
};

TEST_F(AssetTool, TheSameKeysGiveTheSameClipsBitForBit) {
    make("one", 1);
    make("three", 3);
    size_t clips = 0;
    for (const char* folder : {"breath", "carrier", "accent"}) {
        for (const auto& entry : fs::directory_iterator(root_ / "one" / folder)) {
            if (entry.path().extension() != ".wav")
                continue;
            ++clips;
            const fs::path other = root_ / "three" / folder / entry.path().filename();
            EXPECT_EQ(bytesOf(entry.path()), bytesOf(other)) << entry.path().filename();
            const AudioBuffer clip = readWav(entry.path());
            EXPECT_EQ(clip.sampleRate, 8000) << entry.path(); // the radio's band needs no more
            EXPECT_EQ(clip.channels, 1);
            EXPECT_GT(clip.seconds(), 0.15) << entry.path();
        }
    }
    EXPECT_EQ(clips, 12u);
}

TEST_F(AssetTool, AVoiceTheSynthesiserLacksIsNamedBeforeAnythingIsMade) {
    std::ofstream(root_ / "content" / "speech" / "voices.json")
        << R"({"voices": [{"folder": "carrier", "synth": "flite", "voice": "kalx"}]})";
    std::string log;
    EXPECT_EQ(run("bad", 2, log), 2);
    EXPECT_NE(log.find("voices.json: carrier: flite has no voice 'kalx'"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(root_ / "bad" / "carrier"));
}

TEST_F(AssetTool, EverySettingOutOfItsRangeIsRefusedUpFrontNamingIt) {
    const std::string words = R"({"alpha": "alpha", "eight": "eight"})";
    auto voices = [](const std::string& radio, const std::string& voice) {
        return R"({"radio": {)" + radio + R"(}, "voices": [{"synth": "flite", "voice": "awb", )" + voice +
               "}]}";
    };
    const std::string plain = R"("folder": "carrier", "before": "say", "after": "again")";
    struct Case {
        const char* what;
        std::string words, voices;
        const char* says;
    } cases[] = {
        {"noise loud enough to clip", words, voices(R"("noiseDb": 1e308)", plain),
         "voices.json: radio.noiseDb: expected a number from -120 to -20, got 1e+308"},
        {"a tail no clip can hold", words, voices(R"("tailSeconds": 1e308)", plain),
         "radio.tailSeconds: expected a number from 0 to 1"},
        {"a lead of years", words, voices(R"("leadSeconds": 1e9)", plain),
         "radio.leadSeconds: expected a number from 0 to 1"},
        {"a voice's own radio", words, voices("", plain + R"(, "radio": {"compressorRatio": 1000})"),
         "voices[0].radio.compressorRatio: expected a number from 1 to 20"},
        {"a band of no width", words, voices(R"("highCutHz": -3)", plain),
         "radio.highCutHz: expected a number"},
        {"a carrier of 20,000 words", words,
         voices("", R"("folder": "carrier", "before": ")" + std::string(20000 * 4, ' ').replace(0, 3, "say") +
                        R"(", "after": "again")"),
         "voices[0].before: at most 12 words and 64 characters"},
        {"a word of 100,000 letters", R"({"alpha": ")" + std::string(100000, 'a') + R"("})",
         voices("", plain),
         "words.json: \"alpha\": at most 12 words and 64 characters, got 100000 characters"},
        {"a voice in the sounds' folder", words, voices("", R"("folder": "sounds")"),
         "voices[0].folder: \"sounds\" is a folder the asset tool writes other files into"},
        {"a voice in the maps' folder", words, voices("", R"("folder": "maps")"),
         "voices[0].folder: \"maps\" is a folder the asset tool writes other files into"},
        {"a setting given twice", words, R"({"voices": [], "voices": [{"folder": "a", "voice": "en"}]})",
         "voices.json:1:16: the key \"voices\" is given twice in one object"},
        {"a NUL byte after the words", words + std::string(1, '\0'), voices("", plain),
         "words.json:1:37: a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(root_ / "content" / "speech" / "words.json") << c.words;
        std::ofstream(root_ / "content" / "speech" / "voices.json") << c.voices;
        std::string log;
        EXPECT_EQ(run("bad", 2, log), 2) << log.substr(0, 2000);
        EXPECT_NE(log.find(c.says), std::string::npos) << log.substr(0, 2000);
        EXPECT_LT(log.size(), 1000u) << "a short message";
        EXPECT_FALSE(fs::exists(root_ / "bad")) << "nothing is made";
    }
}

TEST_F(AssetTool, UsageErrorsExitWithTwo) {
    const int status =
        std::system((std::string(HOLDSHORT_ASSET_TOOL) + " --output /tmp > /dev/null 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
}

TEST_F(AssetTool, EveryFliteVoiceSpeaksAtThePitchItIsGiven) {
    // rms takes its tune from an accent model and awb from pitch trees: both must follow pitchHz
    struct Case {
        const char* voice;
        double pitchHz;
    };
    const Case cases[] = {{"rms", 85}, {"rms", 140}, {"awb", 95}, {"awb", 165}};
    std::string voices;
    for (const Case& c : cases)
        voices += std::string(voices.empty() ? "" : ",") + R"({"folder": ")" + c.voice +
                  std::to_string(int(c.pitchHz)) + R"(", "synth": "flite", "voice": ")" + c.voice +
                  R"(", "pitchHz": )" + std::to_string(c.pitchHz) + R"(, "before": "say", "after": "now"})";
    std::ofstream(root_ / "content" / "speech" / "voices.json") << R"({"voices": [)" << voices << "]}";
    make("pitch", 2);
    for (const Case& c : cases) {
        const std::string folder = c.voice + std::to_string(int(c.pitchHz));
        std::vector<double> pitches;
        for (const auto& entry : fs::directory_iterator(root_ / "pitch" / folder)) {
            if (entry.path().extension() != ".wav")
                continue;
            const AudioBuffer clip = readWav(entry.path());
            const std::vector<double> voiced = voicedPitches(clip.samples, clip.sampleRate);
            pitches.insert(pitches.end(), voiced.begin(), voiced.end());
        }
        EXPECT_NEAR(median(pitches), c.pitchHz, 0.08 * c.pitchHz) << folder;
    }
}

} // namespace
} // namespace assets
