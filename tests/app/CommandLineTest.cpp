// The command line as a user runs it: the real binary, its exit codes, its files.
#include "support/ContentCopy.h"
#include "support/RunCommand.h"
#include "support/TestRuntime.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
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

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string withAssets() {
    return " --assets " + buildAssetDir().string();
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
        {"--headless --seconds nan", "--seconds"},
        {"--transmit \"\"", "--transmit needs at least one radio word"},
        {"--transmit \"  \" --headless", "--transmit needs at least one radio word"},
        {"--check-content --audio-timeline t.jsonl", "--check-content runs nothing"},
        {"--screenshot s.png --audio-wav m.wav", "record headless runs only"},
        {"--autopilot CYBW --audio-timeline t.jsonl", "record headless runs only"},
        {"--check-content --headless --debrief d.jsonl",
         "--debrief records the challenges of a headless run"},
        {"--screenshot s.png --debrief d.jsonl", "--debrief records the challenges of a headless run"},
        {"--screenshot s.png --window-capture w.png", "--screenshot and --window-capture each take"},
        {"--headless --seconds 1 --debrief /no/such/folder/debrief.jsonl", "cannot write the debrief file"},
        {"--headless --time-of-day noon", "--time-of-day: noon not in {day,dusk,night}"},
        // an empty value is refused, not taken as the option left out
        {"--screenshot \"\"", "--screenshot: must not be empty"},
        {"--headless --scene \"\"", "--scene: must not be empty"},
        {"--headless --seconds \"\"", "--seconds: not a time"},
        {"--headless --seed \"\"", "--seed: not a whole number"},
        {"--headless --log \"\"", "--log: must not be empty"},
        {"--headless --debrief \"\"", "--debrief: must not be empty"},
        {"--headless --audio-wav \"\"", "--audio-wav: must not be empty"},
        {"--headless --audio-timeline \"\"", "--audio-timeline: must not be empty"},
        // numbers are plain decimal, within their range
        {"--headless --seconds 0x10", "--seconds: not a time from 0 to 1000000 s"},
        {"--headless --seconds 1e999", "--seconds: not a time"},
        {"--headless --seed -1", "--seed: not a whole number from 0 to 9223372036854775807"},
        {"--headless --seed 12345678901234567890", "--seed: not a whole number"},
        {"--headless --seed 0x10", "--seed: not a whole number"},
        {"--screenshot s.png --frames 0x10", "--frames: not a whole number from 1 to 1000000"},
        {"--transmit alpha --voice 7", "--voice: not a whole number from 1 to 6"},
        {"--screenshot s.png --view nan,3,2581,0,4", "--view: not a number"},
        {"--screenshot s.png --view 1,2,3,inf,5", "--view: not a number"},
        // an option the chosen job would ignore
        {"--headless --screenshot s.png", "--screenshot does nothing in a headless run"},
        {"--headless --window-capture w.png", "--window-capture does nothing in a headless run"},
        {"--headless --bench-frames 10", "--bench-frames does nothing in a headless run"},
        {"--headless --mute", "--mute does nothing in a headless run"},
        {"--headless --autopilot CYBW --seconds 5", "--seconds does nothing in the headless autopilot"},
        {"--headless --autopilot CYBW --scene Menu", "--scene does nothing in the headless autopilot"},
        {"--check-content --scene CYBW", "--scene does nothing in --check-content"},
        {"--check-content --headless", "--headless does nothing in --check-content"},
        {"--transmit alpha --time-of-day night", "--time-of-day does nothing in --transmit"},
        {"--headless --voice 2", "--voice does nothing in a headless run"},
        {"--scene Menu --seconds 3", "--seconds does nothing in the window game"},
        {"--scene Menu --frames 3", "--frames counts the frames before --screenshot"},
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

TEST(CommandLine, TheLongestSceneNameTheSystemPassesOnIsRefusedInOneShortLine) {
    // Linux hands a program no argument of 128 KiB or more: a longer one fails before it starts.
    // The shell makes this one, so that the command line itself stays short.
    const Result r = run("--headless --scene \"$(head -c 131000 /dev/zero | tr '\\0' a)\"");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("unknown scene '" + std::string(64, 'a') + "... (131000 characters)'"),
              std::string::npos)
        << r.output.substr(0, 400);
    EXPECT_LT(r.output.size(), 1000u);
}

TEST(CommandLine, EveryOutputFileIsCheckedToTheLastByte) {
    // /dev/full takes the file open but refuses every byte written to it
    for (const char* arguments :
         {"--headless --seconds 0.1 --log /dev/full", "--headless --seconds 4 --audio-timeline /dev/full",
          "--headless --seconds 0.1 --audio-wav /dev/full", "--check-content --log /dev/full",
          "--headless --autopilot CYBW --log /dev/full", "--headless --autopilot CYBW --debrief /dev/full"}) {
        SCOPED_TRACE(arguments);
        const Result r = run(arguments + withAssets());
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("holdshort: cannot write the "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("\"/dev/full\""), std::string::npos) << r.output;
    }
}

TEST(CommandLine, EveryJobWritesTheLogFileAndEveryHeadlessRunItsSound) {
    struct Case {
        const char* arguments;
        const char* logLine; // a line the job writes to the engine log
    } cases[] = {
        {"--check-content", "gameLevel=1"},
        {"--transmit \"alpha zorg\"", "holdshort: not radio words, dropped without a sound: \"zorg\""},
        {"--headless --autopilot CYBW", "autopilot CYBW: "},
        {"--headless --seconds 4", "holdshort: ran 'Splash' for 240 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const fs::path log = scratch("job.log"), wav = scratch("job.wav"), timeline = scratch("job.jsonl");
        const bool records = std::string(c.arguments) != "--check-content";
        const std::string sound =
            records ? " --audio-wav " + wav.string() + " --audio-timeline " + timeline.string() : "";
        const Result r = run(std::string(c.arguments) + withAssets() + " --log " + log.string() + sound);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(readText(log).find(c.logLine), std::string::npos) << readText(log).substr(0, 2000);
        if (records) {
            EXPECT_GT(fs::file_size(wav), 44u);
            EXPECT_NE(readText(timeline).find("\"clip\":"), std::string::npos);
        }
        for (const fs::path& f : {log, wav, timeline})
            fs::remove(f);
    }
}

TEST(CommandLine, WithoutADisplayTheWindowGameSaysWhatToDoAndStops) {
    const Result r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " +
                                std::string(HOLDSHORT_BINARY) + withAssets() + " --mute");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("without a display run it under xvfb-run"), std::string::npos) << r.output;
}

TEST(CommandLine, TheAutopilotStopsWhereThereIsNoFlowControllerAndCountsErrorLines) {
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> mutate;
        const char* says;
        int code;
    } cases[] = {
        {"an empty airport scene",
         [](const ContentCopy& c) { c.write("scenes/CYBW.json", R"({"objects": []})"); },
         "no flow controller on \"scripts\"", 1},
        {"the catalogue naming the menu for the airport",
         [](const ContentCopy& c) { c.replace("scenes/catalogue.json", "\"CYBW.json\"", "\"menu.json\""); },
         "no flow controller on \"scripts\"", 1},
        {"no interstitial: the visit goes on, but the missing object is an error",
         [](const ContentCopy& c) {
             c.write("prefabs/airport-hud.json",
                     std::regex_replace(c.read("prefabs/airport-hud.json"), std::regex("\"Interstitial"),
                                        "\"Advert"));
         },
         "autopilot CYBW: 20/20 challenges, 0 taxi errors, 0 runway incursions", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy content;
        c.mutate(content);
        const Result r = run("--headless --autopilot CYBW --content " + content.dir.string() + withAssets());
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}
