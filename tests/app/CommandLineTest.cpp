// The command line as a user runs it: the real binary, its exit codes, its files.
#include "support/RunCommand.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

Result run(const std::string& arguments) {
    return runCommand(std::string(HOLDSHORT_BINARY) + " " + arguments);
}

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("holdshort-cli-" + std::to_string(getpid()) + "-" + name);
}

} // namespace

TEST(CommandLine, HelpDocumentsEveryOption) {
    const Result r = run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--headless", "--scene", "--seconds", "--seed", "--log", "--audio-timeline",
                               "--content", "--assets", "--time-of-day"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadUsageAndBadContentExitWithTwo) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--headless --seconds abc", "--seconds"},
        {"--headless --seconds -1", "--seconds"},
        {"--headless --no-such-option", "no-such-option"},
        {"--headless --scene NoSuchScene --seconds 1", "unknown scene 'NoSuchScene'"},
        {"--headless --content /no/such/folder", "/no/such/folder"},
        {"--headless --seconds 1 --debrief /no/such/folder/debrief.jsonl", "cannot write the debrief file"},
        {"--headless --time-of-day noon", "--time-of-day: noon not in {day,dusk,night}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result r = run(c.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST(CommandLine, HeadlessRunWritesTheLogAndTheAudioTimeline) {
    const fs::path log = scratch("log.txt");
    const fs::path timeline = scratch("timeline.jsonl");
    const Result r = run("--headless --seconds 2 --seed 5 --log " + log.string() + " --audio-timeline " +
                         timeline.string());
    EXPECT_EQ(r.code, 0) << r.output;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("for 120 frames"), std::string::npos) << text.str();
    EXPECT_TRUE(fs::exists(timeline));
    std::ifstream lines(timeline);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    fs::remove(log);
    fs::remove(timeline);
}

TEST(CommandLine, TheAutopilotWritesADebriefForEveryChallenge) {
    const fs::path file = scratch("debrief.jsonl");
    const Result r = run("--autopilot CYPK --headless --seed 3 --debrief " + file.string());
    EXPECT_EQ(r.code, 0) << r.output;
    std::ifstream lines(file);
    int level = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["airport"], "CYPK");
        EXPECT_EQ(j["level"], ++level);
        EXPECT_EQ(j["verdict"]["mood"], "veryhappy") << line;
        EXPECT_EQ(j["verdict"]["incursions"], 0);
        ASSERT_GE(j["path"].size(), 2u);
        for (size_t i = 1; i < j["path"].size(); ++i) { // a point every 10 units (the autopilot taxis fast)
            const double dx = j["path"][i][0].get<double>() - j["path"][i - 1][0].get<double>();
            const double dz = j["path"][i][1].get<double>() - j["path"][i - 1][1].get<double>();
            EXPECT_LE(std::hypot(dx, dz), 10.5) << "level " << level << " point " << i;
        }
        ASSERT_FALSE(j["events"].empty());
        for (const auto& e : j["events"])
            EXPECT_EQ(e["kind"], "route") << line;
    }
    EXPECT_EQ(level, 20);
    fs::remove(file);
}

TEST(CommandLine, AContentErrorNamesTheFileAndPosition) {
    const fs::path content = scratch("content");
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "catalogue.json")
        << R"({"first":"Broken","scenes":{"Broken":"broken.json"}})";
    std::ofstream(content / "scenes" / "broken.json") << "{ \"objects\": [\n  { \"name\": 3 } ] }";
    const Result r = run("--headless --seconds 1 --content " + content.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("broken.json:2:"), std::string::npos) << r.output;
    fs::remove_all(content);
}
