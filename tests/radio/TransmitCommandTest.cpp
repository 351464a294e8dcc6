// `holdshort --transmit` as a user runs it: the real binary, the real scene "Radio".
#include "support/RunCommand.h"
#include "support/TestRuntime.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

Result run(const std::string& arguments) {
    return runCommand(std::string(HOLDSHORT_BINARY) + " --headless --assets " + buildAssetDir().string() +
                      " " + arguments);
}

bool haveAssets() {
    return fs::exists(buildAssetDir() / "us_drova") && fs::exists(buildAssetDir() / "sounds");
}

TEST(TransmitCommand, MoreThanTwentyTwoWordsIsAUsageError) {
    std::string words;
    for (int i = 0; i < 23; ++i)
        words += "alpha ";
    const Result r = run("--transmit \"" + words + "\"");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("up to 22 radio words, got 23"), std::string::npos) << r.output;
}

TEST(TransmitCommand, SpeaksTheWordsInTheChosenVoiceAndWritesMixAndTimeline) {
    if (!haveAssets())
        GTEST_SKIP() << "no generated assets in " << buildAssetDir();
    const fs::path dir = fs::temp_directory_path() / ("holdshort-transmit-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const Result r = run("--transmit \"cross runway its zero eight\" --voice 3 --audio-wav " +
                         (dir / "out.wav").string() + " --audio-timeline " + (dir / "t.jsonl").string());
    EXPECT_EQ(r.code, 0) << r.output;
    std::vector<std::string> clips;
    std::vector<double> times;
    std::ifstream timeline(dir / "t.jsonl");
    for (std::string line; std::getline(timeline, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["event"] == "oneshot") {
            clips.push_back(j["clip"]);
            times.push_back(j["time"]);
        }
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"us_drova/cross", "us_drova/runway", "us_drova/zero",
                                               "us_drova/eight", "sounds/gap_1000"}));
    // the mix runs to the end of the gap clip and the settling second after the frequency frees
    ASSERT_TRUE(fs::exists(dir / "out.wav"));
    const auto bytes = fs::file_size(dir / "out.wav");
    const double seconds = static_cast<double>(bytes - 44) / (2 * 22050);
    ASSERT_FALSE(times.empty());
    EXPECT_GT(seconds, times.back() + 1.0);
    fs::remove_all(dir);
}

} // namespace
