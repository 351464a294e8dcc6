// The real game under Xvfb: each screen is rendered to a PNG by `--screenshot` and checked for
// what a player must see. Skipped where xvfb-run is not installed.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the game binary as a child process on a virtual X display and judges the PNG it writes by
// coarse pixel checks. The fixture skips a test when xvfb-run is not on PATH. Otherwise the test
// names a scene and a frame count, the helper starts the program, waits for it and loads the file,
// and the test looks at single pixels or at the spread of brightness. A failed run gives an empty
// picture, so the tests assert the width before they read pixels.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Splits PATH at its colons: for "/bin:/usr/bin" start goes 0, 5, 14, and 14 is past the length
// 13, so the loop ends. An unset PATH still gives one pass with an empty entry, which looks in the
// working directory. Only existence is checked, not permission to execute.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (fs::exists(fs::path(dirs.substr(start, end - start)) / program))
            return true;
        start = end + 1;
    }
    return false;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const { // y from the top
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Standard deviation of the weighted grey value: 0 for a uniform screen, 127.5 for half black
    // and half white. The max keeps a rounding error below zero out of the square root.
    double luminanceSpread() const {
        double sum = 0, sum2 = 0;
        const size_t n = rgb.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const double l = 0.3 * rgb[i * 3] + 0.59 * rgb[i * 3 + 1] + 0.11 * rgb[i * 3 + 2];
            sum += l;
            sum2 += l * l;
        }
        return std::sqrt(std::max(0.0, sum2 / static_cast<double>(n) -
                                           (sum / static_cast<double>(n)) * (sum / static_cast<double>(n))));
    }
};

// Renders `scene` after `frames` frames; fails the test (returning an empty picture) when it cannot.
Picture screenshot(const std::string& scene, int frames) {
    const fs::path file =
        fs::temp_directory_path() / ("holdshort-shot-" + std::to_string(getpid()) + "-" + scene + ".png");
    std::vector<std::string> args = {"xvfb-run",
                                     "-a",
                                     "-s",
                                     "-screen 0 1280x720x24",
                                     HOLDSHORT_BINARY,
                                     "--scene",
                                     scene,
                                     "--screenshot",
                                     file.string(),
                                     "--frames",
                                     std::to_string(frames),
                                     "--mute",
                                     "--seed",
                                     "7"};
    // Holds pointers into the strings of args, so args must stay alive and unchanged until the
    // process has been spawned.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Picture picture;
    if (posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start xvfb-run";
        return picture;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal counts as a failure too, and status is the raw wait value rather
    // than the exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "holdshort --screenshot of " << scene << " failed with status " << status;
        return picture;
    }
    int channels = 0;
    // The last argument makes stb_image deliver 3 bytes per pixel whatever the PNG holds, which
    // the index arithmetic of Picture relies on.
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no picture written for " << scene;
        return picture;
    }
    picture.rgb.assign(data,
                       data + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    stbi_image_free(data);
    fs::remove(file);
    return picture;
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run"))
            GTEST_SKIP() << "xvfb-run is not installed";
    }
};

TEST_F(Screenshot, SplashShowsItsPicture) {
    const Picture p = screenshot("Splash", 10);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(p.luminanceSpread(), 20) << "not a uniform screen";
}

TEST_F(Screenshot, MenuShowsTheAirfieldUnderASkyAndTheAirportButtons) {
    const Picture p = screenshot("Menu", 60);
    ASSERT_EQ(p.width, 1280);
    EXPECT_GT(p.luminanceSpread(), 20);
    const auto sky = p.at(20, 20);
    EXPECT_GT(sky[2], sky[0] + 40) << "blue sky in the top corner";
    const auto grass = p.at(20, 700);
    EXPECT_GT(grass[1], grass[2]) << "green below the horizon";
    // the CYBW button (blue) sits left of centre on the airport panel
    const auto button = p.at(460, 340);
    EXPECT_GT(button[2], 120);
    EXPECT_GT(button[2], button[0] + 40);
}

TEST_F(Screenshot, InstructionsAreReadable) {
    const Picture p = screenshot("Instructions", 5);
    ASSERT_EQ(p.width, 1280);
    EXPECT_GT(p.luminanceSpread(), 20);
}

} // namespace
