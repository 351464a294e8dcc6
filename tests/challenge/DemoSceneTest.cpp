// The content scene "ChallengeDemo" through the real command line: it runs without an error line,
// and the same seed repeats the same run.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int run(const std::string& arguments) {
    const std::string command = std::string(HOLDSHORT_BINARY) + " " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The audio timeline and the log of one headless run of the demo scene with `seed`.
std::pair<std::string, std::string> demo(int seed, const std::string& tag) {
    const fs::path dir =
        fs::temp_directory_path() / ("holdshort-demo-" + std::to_string(getpid()) + "-" + tag);
    fs::create_directories(dir);
    const int code =
        run("--headless --scene ChallengeDemo --seconds 12 --seed " + std::to_string(seed) +
            " --content " HOLDSHORT_TEST_CONTENT_DIR " --assets " HOLDSHORT_TEST_ASSET_DIR " --log " +
            (dir / "log").string() + " --audio-timeline " + (dir / "timeline").string());
    EXPECT_EQ(code, 0) << "an error line or a failed load";
    auto result = std::pair{slurp(dir / "timeline"), slurp(dir / "log")};
    fs::remove_all(dir);
    return result;
}

} // namespace

TEST(DemoScene, RunsHeadlessWithoutErrorsAndRepeatsWithTheSameSeed) {
    const auto first = demo(5, "a");
    const auto again = demo(5, "b");
    const auto other = demo(6, "c");
    EXPECT_NE(first.first.find("\"clip\":\"us_ostra/runway\""), std::string::npos)
        << first.first.substr(0, 300);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.first, other.first) << "seed 6 draws another voice";
    EXPECT_NE(first.second.find("Entered Taxiway Alpha 3: alpha 3"), std::string::npos)
        << "the fly-in landed";
}
