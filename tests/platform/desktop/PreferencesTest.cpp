// The player's preferences between runs of the real window game under Xvfb, its configuration
// folder a scratch folder (XDG_CONFIG_HOME): the C key switches the view as a player presses it
// (xdotool), the game is closed as a window is, and the file is read back. Skipped where Xvfb
// or xdotool is not installed.
#include "engine/core/Files.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/TestRuntime.h"
#include "support/WithXvfb.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

int errorLines(const std::string& log) {
    int n = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        n += line.starts_with("error: ");
    return n;
}

bool installed(const char* program) {
    return runCommand(std::string("command -v ") + program).code == 0;
}

class WindowPreferences : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfbInstalled() || !installed("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        // one scene with the taxiing views, and the repository's settings: a new player's cockpit
        fs::create_directories(content.path / "scenes");
        content.write("settings.json",
                      engine::readFile(repositoryContentDir() / "settings.json").value_or(""));
        content.write("scenes/catalogue.json", R"({"first": "Test", "scenes": {"Test": "test.json"}})");
        content.write("scenes/test.json", R"({"objects": [
            {"name": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Rig", "components": [{"type": "TaxiView"}]}]})");
    }

    fs::path file() const { return config.path / "holdshort" / "preferences.json"; }

    // Runs `holdshort ARGUMENTS` in a window; with `pressC`, holds C down until the preferences
    // file changes or the log says that it cannot, then closes the window. The game's exit code.
    int play(const std::string& arguments, bool pressC) {
        const fs::path log = config.path / "log.txt";
        fs::remove(log);
        std::ostringstream script;
        script << "export XDG_CONFIG_HOME='" << config.path.string() << "'\n"
               << "'" << HOLDSHORT_BINARY << "' --content '" << content.path.string() << "' --log '"
               << log.string() << "' " << arguments
               << (arguments.starts_with("--headless") ? "" : " --mute") // a headless run has no sound
               << " &\n"
               << "game=$!\n";
        if (pressC)
            // the file's inode, kind and size: a write replaces it with a new file, and neither a
            // FIFO nor a huge file in its place is ever read here
            script << "before=$(stat -c '%i %F %s' '" << file().string() << "' 2>/dev/null)\n"
                   << "window=$(xdotool search --sync --name Holdshort | head -1)\n"
                   << "xdotool windowfocus --sync \"$window\" keydown c\n"
                   << "for i in $(seq 600); do\n"
                   << "  [ \"$(stat -c '%i %F %s' '" << file().string()
                   << "' 2>/dev/null)\" != \"$before\" ] && "
                   << "break\n"
                   << "  grep -q 'preferences are not kept' '" << log.string() << "' && break\n"
                   << "  sleep 0.1\n"
                   << "done\n"
                   << "xdotool keyup c\n"
                   << "kill -TERM $game\n";
        script << "wait $game\n";
        const fs::path shell = config.path / "play.sh";
        std::ofstream(shell) << script.str();
        const CommandResult r = runCommand("timeout 180 '" + withXvfb() + "' sh '" + shell.string() + "'");
        output = r.output;
        logText = engine::readFile(log).value_or("");
        return r.code;
    }

    ScratchDir content{"preferences-content"};
    ScratchDir config{"preferences-config"};
    std::string output, logText;
};

} // namespace

TEST_F(WindowPreferences, TheViewThePlayerChoseIsTheViewOfTheNextRun) {
    ASSERT_EQ(play("", true), 0) << output;
    EXPECT_EQ(engine::readFile(file()).value_or(""), "{\n  \"cameraView\": \"chase\"\n}\n")
        << "a new player switches to the chase view";
    EXPECT_EQ(errorLines(logText), 0) << logText;
    ASSERT_EQ(play("", true), 0) << output;
    EXPECT_EQ(engine::readFile(file()).value_or(""), "{\n  \"cameraView\": \"cockpit\"\n}\n")
        << "the run started in the chase view and C switched it back";
    EXPECT_EQ(errorLines(logText), 0) << logText;
}

TEST_F(WindowPreferences, ABrokenOrUnwritableStoreIsSaidOnceAndTheGamePlaysOn) {
    const auto text = [](std::string stored) {
        return [stored](const fs::path& file) { std::ofstream(file) << stored; };
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place; // puts something in the file's place; none:
                                                    // the holdshort folder is a plain file
        const char* error;                          // the end of the one error line
        const char* keptAfterC;                     // the file after C is pressed ("" for none)
    } cases[] = {
        {"not JSON", text("{\"cameraView\" \"chase\"}"),
         ":1:21: syntax error while parsing object separator - unexpected string literal; expected ':'",
         "{\n  \"cameraView\": \"chase\"\n}\n"},
        {"not an object", text("[\"chase\"]"), ":1:1: the preferences must be an object",
         "{\n  \"cameraView\": \"chase\"\n}\n"},
        {"no such view, a good time of day", text("{\"cameraView\": \"wing\", \"timeOfDay\": \"night\"}"),
         ":1:16: cameraView: expected \"cockpit\" or \"chase\"",
         "{\n  \"cameraView\": \"chase\",\n  \"timeOfDay\": \"night\"\n}\n"},
        {"a key given twice", text("{\"cameraView\": \"chase\", \"cameraView\": \"cockpit\"}"),
         ":1:25: the key \"cameraView\" is given twice in one object", "{\n  \"cameraView\": \"chase\"\n}\n"},
        {"a NUL byte after it", text(std::string("{\"cameraView\": \"chase\"}\n") + '\0'),
         ":2:1: a NUL byte, which no JSON text holds", "{\n  \"cameraView\": \"chase\"\n}\n"},
        // what would hold the start, or fill the memory, is refused at once
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "the preferences are not read: not a plain file", "{\n  \"cameraView\": \"chase\"\n}\n"},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "the preferences are not read: not a plain file", "{\n  \"cameraView\": \"chase\"\n}\n"},
        {"100 MB", [](const fs::path& file) { fs::resize_file((std::ofstream(file), file), 100'000'000); },
         "the preferences are not read: the file is larger than 65536 bytes",
         "{\n  \"cameraView\": \"chase\"\n}\n"},
        {"no folder to write in", nullptr, "the preferences are not kept: cannot make the folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(config.path / "holdshort");
        if (!c.place) {
            config.write("holdshort", "");
        } else {
            fs::create_directories(config.path / "holdshort");
            c.place(file());
        }
        ASSERT_EQ(play("", true), 0) << output;
        EXPECT_EQ(errorLines(logText), 1) << logText;
        EXPECT_NE(logText.find(c.error), std::string::npos) << logText;
        if (c.place) {
            EXPECT_EQ(engine::readFile(file()).value_or(""), c.keptAfterC);
        }
    }
}

TEST_F(WindowPreferences, TestAndBenchmarkJobsNeitherReadNorWriteThem) {
    const std::string broken = "{broken";
    const fs::path shot = config.path / "shot.png";
    for (const std::string& job : {"--screenshot '" + shot.string() + "' --frames 3",
                                   std::string("--bench-frames 3"), std::string("--headless --seconds 1")}) {
        SCOPED_TRACE(job);
        fs::create_directories(config.path / "holdshort");
        config.write("holdshort/preferences.json", broken);
        ASSERT_EQ(play(job, false), 0) << output;
        EXPECT_EQ(errorLines(logText), 0) << logText;
        EXPECT_EQ(engine::readFile(file()).value_or(""), broken);
    }
}
