// The real game under Xvfb: each screen is rendered to a PNG by `--screenshot` and checked for
// what a player must see. Skipped where Xvfb is not installed.
#include "Picture.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "platform/gl/CameraMatrices.h"
#include "support/ContentCopy.h"
#include "support/RunCommand.h"
#include "support/TestRuntime.h"
#include "support/WithXvfb.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawnp so that the game runs with the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Renders `scene` after `frames` frames with `job` (--screenshot: offscreen; --window-capture: the
// window's own frame); fails the test (returning an empty picture) when it cannot.
Picture picture(const std::string& job, const std::string& scene, int frames, uint64_t seed,
                const std::vector<std::string>& more) {
    const fs::path file = fs::temp_directory_path() /
                          ("holdshort-shot-" + std::to_string(getpid()) + "-" + scene + job + ".png");
    std::vector<std::string> args = {
        withXvfb(), HOLDSHORT_BINARY, "--scene",           scene,
        job,        file.string(),    "--frames",          std::to_string(frames),
        "--mute",   "--seed",         std::to_string(seed)};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Picture picture;
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << args[0];
        return picture;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "holdshort " << job << " of " << scene << " failed with status " << status;
        return picture;
    }
    picture = Picture::read(file);
    if (picture.rgb.empty())
        ADD_FAILURE() << "no picture written for " << scene;
    if (!std::getenv("HOLDSHORT_KEEP_SHOTS")) // to look at them
        fs::remove(file);
    return picture;
}

Picture screenshot(const std::string& scene, int frames, uint64_t seed = 7,
                   const std::vector<std::string>& more = {}) {
    return picture("--screenshot", scene, frames, seed, more);
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed";
    }
};

TEST_F(Screenshot, SplashShowsItsPicture) {
    const Picture p = screenshot("Splash", 10);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // The spread is the standard deviation of the luminance: 0 for a screen of one colour,
    // whatever that colour is.
    EXPECT_GT(p.luminanceSpread(), 20) << "not a uniform screen";
}

// The window draws into its own framebuffer, single-sampled, and its depth buffer can be finer
// than the offscreen one (32 bits under Xvfb): a sign's letters lie on its panel a depth step or
// two nearer, and once fought with it there, "A3 | C2 ->" reading "A3 | ||||". The window's own
// frame at a junction sign is the screenshot of the same pose, but for the multisampled edges.
TEST_F(Screenshot, TheWindowDrawsTheSignsTheScreenshotDraws) {
    const struct {
        const char* airport;
        const char* view; // before a junction's signs
    } poses[] = {{"CYBW", "33826,3,2113,268,3"}, {"CYYJ", "350.7,3,-93.6,152.7,3"}};
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.airport);
        const std::vector<std::string> at = {"--view", pose.view};
        const Picture offscreen = picture("--screenshot", pose.airport, 120, 7, at);
        const Picture window = picture("--window-capture", pose.airport, 120, 7, at);
        ASSERT_EQ(window.width, offscreen.width);
        ASSERT_EQ(window.height, offscreen.height);
        // smoothed over 5 x 5 pixels, antialiasing moves a colour by at most 48 of 255; a missing
        // stroke of a letter moves hundreds of pixels further
        EXPECT_LT(Picture::differingPixels(window.blurred(2), offscreen.blurred(2), 64), 40);
    }
}

TEST_F(Screenshot, AFileThatTakesNoBytesIsAFailureNotASuccess) {
    // /dev/full opens, and refuses every byte written to it
    const CommandResult r =
        runCommand("'" + withXvfb() + "' " + std::string(HOLDSHORT_BINARY) + " --assets " +
                   buildAssetDir().string() + " --scene Splash --screenshot /dev/full --frames 2 --mute");
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("cannot write /dev/full"), std::string::npos) << r.output;
}

TEST_F(Screenshot, AnErrorLineWhileRunningFailsTheJobYetThePictureIsWritten) {
    // a layout the airport cannot use: the scene loads, and its markings and zones report the fault
    ContentCopy content;
    content.replace("airports/CYBW.json", "\"heading\": 0, \"width\": 18", "\"heading\": 0, \"width\": 1e9");
    const fs::path file =
        fs::temp_directory_path() / ("holdshort-shot-broken-" + std::to_string(getpid()) + ".png");
    const CommandResult r =
        runCommand("'" + withXvfb() + "' " + std::string(HOLDSHORT_BINARY) + " --assets " +
                   buildAssetDir().string() + " --content " + content.dir.string() +
                   " --scene CYBW --screenshot " + file.string() + " --frames 2 --mute");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("holdShortLines[0].width: must be more than 0"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(file)) << "the picture shows what went wrong";
    fs::remove(file);
}

TEST_F(Screenshot, MenuShowsTheAirfieldUnderASkyAndTheAirportButtons) {
    const Picture p = screenshot("Menu", 60);
    ASSERT_EQ(p.width, 1280);
    EXPECT_GT(p.luminanceSpread(), 20);
    // Colours are red, green, blue at 0, 1 and 2. This point is near the top left corner; the
    // grass point at y 700 is 20 pixels above the bottom edge.
    const auto sky = p.at(20, 20);
    EXPECT_GT(sky[2], sky[0] + 40) << "blue sky in the top corner";
    const auto grass = p.at(20, 700);
    EXPECT_GT(grass[1], grass[2]) << "green below the horizon";
    // the CYBW button (blue) sits left of centre on the airport panel
    const auto button = p.at(310, 345);
    EXPECT_GT(button[2], 120);
    EXPECT_GT(button[2], button[0] + 40);
}

TEST_F(Screenshot, DuskAndNightDarkenTheSkyOverTheMenu) {
    std::vector<std::array<int, 3>> sky;
    // Seed, frame count and pixel are the same for the three pictures, so a difference in the sky
    // comes from the time of day.
    for (const char* time : {"day", "dusk", "night"}) {
        const Picture p = screenshot("Menu", 60, 7, {"--time-of-day", time});
        ASSERT_EQ(p.width, 1280) << time;
        sky.push_back(p.at(20, 20));
    }
    auto luminance = [](std::array<int, 3> c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; };
    EXPECT_GT(luminance(sky[0]), luminance(sky[1]) + 20) << "dusk is darker than day";
    EXPECT_GT(luminance(sky[1]), luminance(sky[2]) + 20) << "and night darker still";
    EXPECT_LT(luminance(sky[2]), 30);
    // Red less blue measures warmth apart from brightness. If the day sky has -80, dusk must be
    // above -60; merely being darker than day is not enough.
    EXPECT_GT(sky[1][0] - sky[1][2], sky[0][0] - sky[0][2] + 20) << "a warmer sky at dusk";
}

// A content folder of one scene, "Test", for pictures of what the repository's scenes do not show;
// with an airport layout of the same name, when one is given, for its paint and signs.
fs::path contentWith(const std::string& scene, const std::string& layout = "") {
    // The folder's name is the same for each call in this process, so callers remove it before
    // asking for the next one. A layout left behind would otherwise still lie beside a scene that
    // was given none.
    const fs::path dir = fs::temp_directory_path() / ("holdshort-shot-content-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "catalogue.json")
        << R"({"first": "Test", "scenes": {"Test": "test.json"}})";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the game is started.
    std::ofstream(dir / "scenes" / "test.json") << scene;
    if (!layout.empty()) {
        fs::create_directories(dir / "airports");
        std::ofstream(dir / "airports" / "Test.json") << layout;
    }
    return dir;
}

TEST_F(Screenshot, EveryMaterialOfAMeshDrawsItsPart) {
    // a three-part panel filling the middle of the view: red middle, green left end, blue right end
    const fs::path content = contentWith(R"({"objects": [
        {"name": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "fieldOfView": 40}]},
        {"name": "panel", "scale": [8, 1.4, 1], "components": [{"type": "MeshRenderer", "mesh": "quad3", "materials": [
            {"shader": "Unlit/Color", "colors": {"_Color": [1, 0, 0, 1]}},
            {"shader": "Unlit/Color", "colors": {"_Color": [0, 1, 0, 1]}},
            {"shader": "Unlit/Color", "colors": {"_Color": [0, 0, 1, 1]}}]}]}]})");
    const Picture p = screenshot("Test", 2, 7, {"--content", content.string()});
    fs::remove_all(content);
    ASSERT_EQ(p.width, 1280);
    // The index of the largest channel: 0 red, 1 green, 2 blue. It names the part without
    // depending on exact shades.
    auto strongest = [](std::array<int, 3> c) { return std::max_element(c.begin(), c.end()) - c.begin(); };
    // 8 units at 10 units with a 40 degree view: the panel spans about 0.78 of the height's width
    const int half = static_cast<int>(4 / (10 * std::tan(20 * 3.14159265 / 180)) * 360);
    EXPECT_EQ(strongest(p.at(640, 360)), 0) << "the middle";
    EXPECT_EQ(strongest(p.at(640 - half + 20, 360)), 1) << "the left end";
    EXPECT_EQ(strongest(p.at(640 + half - 20, 360)), 2) << "the right end";
}

TEST_F(Screenshot, ARendererIsDrawnOnlyInsideItsDrawDistanceBand) {
    // red cubes 40 units ahead (horizontally 40.2 to 41.8 from the camera), side by side
    struct Cube {
        float x;
        const char* band;
        bool drawn;
    };
    // The bands are tried on both sides of the distance: until 50 includes a cube about 40 away,
    // from 50 does not, and 20 to 40 just misses the last cube at 41.8. Each band is JSON text put
    // in after the materials, hence its leading comma.
    const Cube cubes[] = {
        {-12, "", true},
        {-4, R"(, "drawUntil": 50)", true},
        {4, R"(, "drawFrom": 50)", false},
        {12, R"(, "drawFrom": 20, "drawUntil": 40)", false},
    };
    std::string objects = R"({"name": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 40}]})";
    for (const Cube& c : cubes)
        objects += R"(, {"name": "cube", "position": [)" + std::to_string(c.x) +
                   R"(, 0, 40], "scale": [4, 4, 4],
            "components": [{"type": "MeshRenderer", "materials": [{"shader": "Unlit/Color",
            "colors": {"_Color": [1, 0, 0, 1]}}])" +
                   c.band + "}]}";
    const fs::path content = contentWith(R"({"objects": [)" + objects + "]}");
    const Picture p = screenshot("Test", 2, 7, {"--content", content.string()});
    fs::remove_all(content);
    ASSERT_EQ(p.width, 1280);
    // About 24.7 pixels a unit at the cubes' distance, so the cube at x -12 is looked at in column
    // 344 and the one at 12 in column 936.
    const double pixelsPerUnit = 360 / (40 * std::tan(20 * 3.14159265 / 180));
    for (const Cube& c : cubes) {
        const auto colour = p.at(640 + static_cast<int>(c.x * pixelsPerUnit), 360);
        // A cube that is not drawn leaves the background here, which must fail this test of red.
        const bool red = colour[0] > 200 && colour[1] < 60 && colour[2] < 60;
        EXPECT_EQ(red, c.drawn) << "the cube at x " << c.x << " with band '" << c.band << "'";
    }
}

TEST_F(Screenshot, InstructionsAreReadable) {
    const Picture p = screenshot("Instructions", 5);
    ASSERT_EQ(p.width, 1280);
    EXPECT_GT(p.luminanceSpread(), 20);
}

// Margins between channels rather than exact colours, so shading and haze have room. A neutral
// grey such as 80, 80, 82 is neither sky nor grass, which is what the pavement check relies on.
bool isSky(std::array<int, 3> c) {
    return c[2] > 150 && c[2] > c[0] + 30;
}
bool isGrass(std::array<int, 3> c) {
    return c[1] > c[0] + 15 && c[1] > c[2] + 15;
}

// The same visit played headless, frame for frame, says where the camera stands when the picture
// is taken: the first challenge's fly-in has ended and the camera sits on the aircraft.
struct ArrivedCamera {
    // Stays 0 when the scene does not load or has no main camera; the caller asserts on it before
    // using the view.
    int frames = 0;
    engine::CameraView view;
};

ArrivedCamera flyIn(const std::string& airport, uint64_t seed) {
    // Seeded before the scene loads, so random choices made while loading also follow the seed
    // that the game is given with --seed.
    engine::random().seed(seed);
    TestRuntime t(repositoryContentDir());
    ArrivedCamera arrived;
    if (!t.load(airport))
        return arrived;
    arrived.frames = 1;
    auto reached = [&] {
        bool done = false;
        t.runtime->scene().forEach([&](engine::GameObject& o) {
            // Objects without the component leave done as it was. In a scene that has none it
            // stays false, and the frame limit below ends the wait.
            if (auto* fly = o.getComponent<OrbitApproachAndDelete>())
                done = fly->isTargetReached;
            return !done;
        });
        return done;
    };
    // Frames are counted along with the steps, starting from 1, because the count becomes the
    // game's --frames. The limit of 7200 ends the loop if the target is never reached.
    while (!reached() && arrived.frames < 60 * 120) {
        t.step();
        ++arrived.frames;
    }
    // Thirty more frames after arrival, counted too, so the picture and this camera still belong
    // to the same frame.
    for (int settle = 0; settle < 30; ++settle, ++arrived.frames)
        t.step();
    const engine::Camera* camera = engine::Camera::main(*t.runtime);
    if (!camera)
        return {};
    const engine::Transform& pose = camera->transform();
    // The aspect and height are those of the 1280x720 screen the game is given; with others,
    // pixelOf would point at the wrong pixels.
    arrived.view = engine::cameraView(pose.position(), pose.rotation(), camera->fieldOfView, 1280.0f / 720.0f,
                                      camera->nearClip, camera->farClip, 720);
    return arrived;
}

// Window pixel (y from the top) of a world point.
engine::Vec2 pixelOf(const engine::CameraView& view, engine::Vec3 world) {
    const glm::vec4 clip = engine::project(view, world);
    return {(clip.x / clip.w * 0.5f + 0.5f) * 1280, (0.5f - clip.y / clip.w * 0.5f) * 720};
}

class AirportScreenshot : public Screenshot, public ::testing::WithParamInterface<const char*> {};

TEST_P(AirportScreenshot, AfterTheFlyInTheTaxiwayLiesAheadUnderTheSky) {
    const std::string airport = GetParam();
    const uint64_t seed = 7;
    const ArrivedCamera arrived = flyIn(airport, seed);
    ASSERT_GT(arrived.frames, 0) << "the airport scene loads";
    // The airport, the seed and the frame count must be those of the headless run, or the camera
    // would stand elsewhere than computed.
    const Picture p = screenshot(airport, arrived.frames, seed);
    ASSERT_EQ(p.width, 1280);
    EXPECT_GT(p.luminanceSpread(), 15);

    // the ground 14 units ahead of the aircraft, a little off the centre line, is pavement
    const engine::Vec3 eye = arrived.view.position;
    // The view direction is laid flat, so the 14 units are measured along the ground however far
    // the camera tilts down.
    const engine::Vec3 ahead =
        glm::normalize(engine::Vec3(arrived.view.forward.x, 0, arrived.view.forward.z));
    // A quarter turn in the ground plane: looking along 0, 0, 1 gives 1, 0, 0. The 1.5 units this
    // way keep the sample off the paint of the centre line.
    const engine::Vec3 right(ahead.z, 0, -ahead.x);
    const engine::Vec3 ground = engine::Vec3(eye.x, 0.1f, eye.z) + ahead * 14.0f + right * 1.5f;
    const engine::Vec2 at = pixelOf(arrived.view, ground);
    // Picture::at does not check its range, so a point outside the picture has to stop the test
    // here.
    ASSERT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << "the point ahead is in view";
    const auto pavement = p.at(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_FALSE(isGrass(pavement)) << "pavement at " << at.x << "," << at.y;
    EXPECT_FALSE(isSky(pavement));

    // and the sky colour above the horizon, and above the terminal that stands on it at CYPK
    const engine::Vec2 horizon = pixelOf(arrived.view, eye + ahead * 5000.0f);
    // The sample below is taken 120 pixels above the horizon; with the horizon under row 160 it
    // still lies more than 40 rows from the top.
    ASSERT_GT(horizon.y, 160) << "the horizon is in the picture";
    EXPECT_TRUE(isSky(p.at(640, 30)));
    EXPECT_TRUE(isSky(p.at(40, static_cast<int>(horizon.y) - 120)));
}

// Each name is a test of its own, so one failing airport does not hide the others.
INSTANTIATE_TEST_SUITE_P(Airports, AirportScreenshot, ::testing::Values("CYBW", "CYXX", "CYPK", "CYYJ"));

double luminance(std::array<int, 3> c) {
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

// After dark the taxi light throws its pool on the pavement ahead: a stretch of the taxiway 16
// units ahead is far brighter than the same taxiway 60 ahead, beyond the pool. By day it is off.
TEST_F(Screenshot, AfterDarkTheTaxiLightLightsThePavementAhead) {
    const uint64_t seed = 7;
    const ArrivedCamera arrived = flyIn("CYBW", seed);
    ASSERT_GT(arrived.frames, 0);
    const engine::Vec3 eye = arrived.view.position;
    const engine::Vec3 ahead =
        glm::normalize(engine::Vec3(arrived.view.forward.x, 0, arrived.view.forward.z));
    const engine::Vec3 right(ahead.z, 0, -ahead.x);
    auto pavementAt = [&](const Picture& p, float distance) { // off the centre line and its lamps
        const engine::Vec2 at =
            pixelOf(arrived.view, engine::Vec3(eye.x, 0.1f, eye.z) + ahead * distance + right * 3.0f);
        return luminance(p.at(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    for (const char* time : {"night", "day"}) {
        SCOPED_TRACE(time);
        const Picture p = screenshot("CYBW", arrived.frames, seed, {"--time-of-day", time});
        ASSERT_EQ(p.width, 1280);
        const double inPool = pavementAt(p, 16), beyond = pavementAt(p, 60);
        if (std::string(time) == "night")
            EXPECT_GT(inPool, 2.5 * beyond) << inPool << " against " << beyond;
        else
            EXPECT_LT(inPool, 1.25 * beyond) << inPool << " against " << beyond;
    }
}

TEST_F(Screenshot, LampsGlowAfterDarkOverTheGroundButNotThroughAWall) {
    // from 1.5 units up: a lamp on the ground 20 ahead, another behind a wall to the right
    const std::string scene = R"({"objects": [
        {"name": "MainCamera", "position": [0, 1.5, -20], "components": [{"type": "Camera", "fieldOfView": 40}]},
        {"name": "Lighting", "components": [{"type": "Lighting", "timeOfDay": "TIME"}]},
        {"name": "pavement", "position": [0, 0.03, 0], "scale": [40, 0.1, 80], "components": [
            {"type": "MeshRenderer", "mesh": "cube", "materials": [{"colors": {"_Color": [0.3, 0.3, 0.31, 1]}}]}]},
        {"name": "lamp", "position": [0, 0.12, 0], "scale": [0.3, 0.15, 0.3], "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "materials": [
                {"shader": "Emissive", "colors": {"_EmissionColor": [0.2, 1, 0.3, 1]}}]}]},
        {"name": "wall", "position": [5, 2, 5], "scale": [4, 4, 0.5], "components": [
            {"type": "MeshRenderer", "mesh": "cube", "materials": [{"colors": {"_Color": [0.4, 0.3, 0.3, 1]}}]}]},
        {"name": "hidden lamp", "position": [5, 1.5, 10], "scale": [0.4, 0.4, 0.4], "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "materials": [
                {"shader": "Emissive", "colors": {"_EmissionColor": [1, 1, 1, 1]}}]}]}]})";
    auto picture = [&](const std::string& time) {
        std::string text = scene;
        // Done on a copy, so the template still holds TIME for the second picture.
        text.replace(text.find("TIME"), 4, time);
        const fs::path content = contentWith(text);
        Picture p = screenshot("Test", 2, 7, {"--content", content.string()});
        fs::remove_all(content);
        return p;
    };
    const Picture night = picture("night"), day = picture("day");
    ASSERT_EQ(night.width, 1280);
    ASSERT_EQ(day.width, 1280);
    // Repeats by hand the position, direction and field of view of the scene's MainCamera; a
    // change to one must be made to the other. The lamp then falls at about 640, 428 and the
    // hidden one at about 804, 360.
    const engine::CameraView view =
        engine::cameraView({0, 1.5f, -20}, engine::Quat(1, 0, 0, 0), 40, 1280.0f / 720.0f, 0.3f, 20000, 720);
    const engine::Vec2 lamp = pixelOf(view, {0, 0.12f, 0});
    const engine::Vec2 hidden = pixelOf(view, {5, 1.5f, 10});
    const int x = static_cast<int>(lamp.x), y = static_cast<int>(lamp.y);
    // below the lamp the ground lies in front of it: the halo still shows there
    for (int dy : {-8, 8}) {
        // Compared with the same pixel by day, so a pavement that is simply light cannot pass for
        // a glow.
        EXPECT_GT(night.at(x, y + dy)[1], day.at(x, y + dy)[1] + 30) << "a green glow " << dy << " px off";
        // The lamp's emission is mostly green, so green must also lead blue; a general brightening
        // would raise both.
        EXPECT_GT(night.at(x, y + dy)[1], night.at(x, y + dy)[2] + 30) << dy;
    }
    EXPECT_LT(night.at(x + 30, y)[1], 40) << "a halo, not a floodlight";
    const auto wall = night.at(static_cast<int>(hidden.x), static_cast<int>(hidden.y));
    EXPECT_LT(wall[1], 50) << "no glow through the wall";
}

TEST_F(Screenshot, ASignFarFromTheOriginShowsEveryPanelAndLetter) {
    // 34 km out, where float rounding once swallowed panels and letters a few millimetres apart
    const fs::path content = contentWith(
        R"({"objects": [{"name": "MainCamera", "position": [34011, 2, 3376], "rotation": [0, 235, 0],
            "components": [{"type": "Camera"}]}]})",
        R"({"airport": "Test", "centre": [34000, 3400], "signs": [{"at": [34002, 3363.39], "heading": 90,
            "panels": [{"kind": "location", "text": "A2"}, {"kind": "mandatory", "text": "35-17"}]}]})");
    // Near 34000 a float moves in steps of 1/256, about 0.004 units, which is the size of the gaps
    // between the sign's layers.
    const Picture p = screenshot("Test", 2, 7, {"--content", content.string()});
    fs::remove_all(content);
    ASSERT_EQ(p.width, 1280);
    int red = 0, white = 0, yellow = 0;
    // The window takes in the sign's part of the picture, 240 by 110 or 26400 pixels. The three
    // colour tests exclude one another, so a pixel counts once at most, and the minimum counts
    // fail when a panel or some letters are missing.
    for (int y = 340; y < 450; ++y)
        for (int x = 320; x < 560; ++x) {
            const auto c = p.at(x, y);
            red += c[0] > 150 && c[1] < 60 && c[2] < 60;
            white += c[0] > 200 && c[1] > 200 && c[2] > 200;
            yellow += c[0] > 180 && c[1] > 130 && c[2] < 60;
        }
    EXPECT_GT(red, 5000) << "the red runway panel";
    EXPECT_GT(white, 1000) << "all of 35-17 in white";
    EXPECT_GT(yellow, 650) << "A2 and its frame in yellow";
}

TEST_F(Screenshot, AHigherDecalLayerCoversALowerOneSeenFromHighUp) {
    // 900 units up over two slabs a centimetre apart: the lower one has the higher layer
    const fs::path content = contentWith(R"({"objects": [
        {"name": "MainCamera", "position": [0, 900, -300], "rotation": [72, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 30}]},
        {"name": "upper", "position": [0, 0.03, 0], "scale": [400, 0.1, 400], "components": [
            {"type": "MeshRenderer", "mesh": "cube", "materials": [
                {"shader": "Unlit/Color", "colors": {"_Color": [0, 0, 1, 1]}, "decalLayer": 1}]}]},
        {"name": "lower", "position": [0, 0.02, 0], "scale": [200, 0.1, 200], "components": [
            {"type": "MeshRenderer", "mesh": "cube", "materials": [
                {"shader": "Unlit/Color", "colors": {"_Color": [1, 0, 0, 1]}, "decalLayer": 2}]}]}]})");
    const Picture p = screenshot("Test", 2, 7, {"--content", content.string()});
    fs::remove_all(content);
    ASSERT_EQ(p.width, 1280);
    // Must match the camera in the scene text above, since the sample points are found through it.
    const engine::CameraView view = engine::cameraView({0, 900, -300}, engine::quatFromEuler({72, 0, 0}), 30,
                                                       1280.0f / 720.0f, 0.3f, 20000, 720);
    int red = 0, blue = 0;
    // 31 by 31 points, 961 in all, within the lower slab, which reaches 100 units each way. Going
    // by height alone the blue top at 0.08 would hide the red one at 0.07, so red here shows that
    // the layer decides.
    for (float x = -90; x <= 90; x += 6)
        for (float z = -90; z <= 90; z += 6) {
            const engine::Vec2 at = pixelOf(view, {x, 0.08f, z});
            const auto c = p.at(static_cast<int>(at.x), static_cast<int>(at.y));
            red += c[0] > 150 && c[2] < 100;
            blue += c[2] > 150 && c[0] < 100;
        }
    EXPECT_EQ(blue, 0) << "the lower layer shows through at " << blue << " of " << red + blue << " points";
    // A few of the 961 points may be neither colour, but none may be blue.
    EXPECT_GT(red, 900);
}

// Pavement pieces joining in a T, seen from high above beside the join: the stem runs into the
// bar on the same layer (a taxiway into a taxiway) or on a lower one (into a runway). Across the
// bar's edge, where the stem's pavement meets it, every pixel has the colour of one piece, the
// other or a blend of the two (the edge's smoothing): no seam of another shade, such as a piece's
// own side showing through the pavement beside it.
TEST_F(Screenshot, PavementJoinsWithoutASeam) {
    struct Join {
        const char* what;
        const char* barHeight;
        const char* barColour;
        const char* barLayer;
    };
    // The stem stays at height 0.02 and layer 2. The first bar equals it in both, and in colour;
    // the second is a centimetre higher, one layer up and darker.
    for (const Join& join : {Join{"taxiway into taxiway", "0.02", "[0.3, 0.3, 0.31, 1]", "2"},
                             Join{"taxiway into runway", "0.03", "[0.22, 0.22, 0.24, 1]", "3"}}) {
        SCOPED_TRACE(join.what);
        std::string scene = R"({"objects": [
            {"name": "MainCamera", "position": [30, 50, 0], "rotation": [89, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 40}]},
            {"name": "bar", "position": [0, HEIGHT, 0], "scale": [18, 0.1, 200], "components": [
                {"type": "MeshRenderer", "mesh": "slab", "materials": [
                    {"colors": {"_Color": COLOUR}, "decalLayer": LAYER}]}]},
            {"name": "stem", "position": [50, 0.02, 0], "rotation": [0, 90, 0], "scale": [18, 0.1, 118],
             "components": [{"type": "MeshRenderer", "mesh": "slab", "materials": [
                {"colors": {"_Color": [0.3, 0.3, 0.31, 1]}, "decalLayer": 2}]}]}]})";
        // The values go in as JSON text, so the colour keeps its brackets. The search heeds case,
        // so LAYER does not match "decalLayer".
        for (auto [key, value] : {std::pair<std::string, std::string>{"HEIGHT", join.barHeight},
                                  {"COLOUR", join.barColour},
                                  {"LAYER", join.barLayer}})
            scene.replace(scene.find(key), key.size(), value);
        const fs::path content = contentWith(scene);
        const Picture p = screenshot("Test", 2, 7, {"--content", content.string()});
        fs::remove_all(content);
        ASSERT_EQ(p.width, 1280);
        const engine::CameraView view = engine::cameraView({30, 50, 0}, engine::quatFromEuler({89, 0, 0}), 40,
                                                           1280.0f / 720.0f, 0.3f, 20000, 720);
        auto pixel = [&](float x, float z) {
            const engine::Vec2 at = pixelOf(view, {x, 0.08f, z});
            return p.at(static_cast<int>(at.x), static_cast<int>(at.y));
        };
        // Each channel may lie anywhere between the two pieces, with 6 to spare: for 60 and 80,
        // from 54 to 86. A darker or lighter line falls outside.
        auto between = [](std::array<int, 3> c, std::array<int, 3> a, std::array<int, 3> b) {
            for (int i = 0; i < 3; ++i)
                if (c[i] < std::min(a[i], b[i]) - 6 || c[i] > std::max(a[i], b[i]) + 6)
                    return false;
            return true;
        };
        int seams = 0;
        for (float z = -8; z <= 8; z += 0.25f) {
            // The reference colours are taken anew in each row, 4 units to either side of the
            // edge, so a slow change of shade along the join is not counted as a seam. Rows stop
            // at 8 because the stem is only 9 wide each way.
            const auto inBar = pixel(5, z), inStem = pixel(13, z);
            for (float x = 5; x <= 13; x += 0.05f) // a few samples a pixel across the edge at x = 9
                seams += !between(pixel(x, z), inBar, inStem);
        }
        EXPECT_EQ(seams, 0) << "samples across the join in neither piece's colour";
    }
}

} // namespace
