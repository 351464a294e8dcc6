// The preferences file as several games use it at once: two processes write it as fast as they
// can while this one reads it, and links placed where a careless writer would put its temporary
// file or in the file's own place never lead a write elsewhere.
#include "platform/desktop/PreferenceFile.h"

#include "engine/core/Files.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What writer `k` writes: long enough that a file caught half written would show it.
std::string textOf(int k) {
    return "{\n  \"cameraView\": \"" + std::string(k == 0 ? "chase" : "cockpit") + "\",\n  \"note\": \"" +
           std::string(4000, static_cast<char>('a' + k)) + "\"\n}\n";
}

constexpr int kWrites = 2000;

TEST(PreferenceFile, TwoWritersAtOnceNeverLeaveAReaderAnEmptyOrPartFile) {
    ScratchDir dir("preference-writers");
    const fs::path file = dir.path / "holdshort" / "preferences.json";
    std::string problem;
    ASSERT_TRUE(engine::PreferenceFile(file).write(textOf(0), problem)) << problem;

    pid_t writers[2];
    for (int k = 0; k < 2; ++k) {
        writers[k] = fork();
        ASSERT_GE(writers[k], 0);
        if (writers[k] == 0) {
            engine::PreferenceFile store(file);
            std::string why;
            for (int i = 0; i < kWrites; ++i)
                if (!store.write(textOf(k), why))
                    _exit(1);
            _exit(0);
        }
    }
    engine::PreferenceFile reader(file);
    const std::set<std::string> whole = {textOf(0), textOf(1)};
    int reads = 0, broken = 0;
    std::string seen;
    int statuses[2] = {-1, -1};
    for (int running = 2; running > 0;) {
        std::string why;
        const std::optional<std::string> text = reader.read(why);
        ++reads;
        if (!text || !whole.contains(*text)) {
            ++broken;
            seen = text ? text->substr(0, 80) + " (" + std::to_string(text->size()) + " bytes)"
                        : "nothing: " + why;
        }
        running = 0;
        for (int k = 0; k < 2; ++k)
            if (statuses[k] == -1 && waitpid(writers[k], &statuses[k], WNOHANG) == 0) {
                statuses[k] = -1;
                ++running;
            }
    }
    for (int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed to write";
    EXPECT_EQ(broken, 0) << "of " << reads << " reads; one saw " << seen;
    EXPECT_GT(reads, 10);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

TEST(PreferenceFile, ALinkInTheWayIsReplacedAndItsTargetLeftAlone) {
    struct Case {
        const char* what;
        const char* link; // in the preferences' folder
    } cases[] = {
        {"the name a fixed temporary file would have", "preferences.json.new"},
        {"the preferences file itself", "preferences.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("preference-link");
        const fs::path victim = dir.write("victim.txt", "not the preferences\n");
        fs::create_directories(dir.path / "holdshort");
        fs::create_symlink(victim, dir.path / "holdshort" / c.link);
        std::string problem;
        ASSERT_TRUE(
            engine::PreferenceFile(dir.path / "holdshort" / "preferences.json").write(textOf(0), problem))
            << problem;
        EXPECT_EQ(engine::readFile(victim).value_or(""), "not the preferences\n");
        EXPECT_FALSE(fs::is_symlink(dir.path / "holdshort" / "preferences.json"));
        EXPECT_EQ(engine::readFile(dir.path / "holdshort" / "preferences.json").value_or(""), textOf(0));
    }
}

} // namespace
