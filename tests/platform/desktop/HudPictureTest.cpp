// The airport HUD as the window draws it, for states that only a played challenge reaches: a
// visit is played headless in this process (the real frame loop) and its current state drawn
// with the game's renderer into a 1280 x 720 picture. Needs a GL ES context: under a display
// (Xvfb) as it is, else on SDL's offscreen driver. HOLDSHORT_KEEP_SHOTS=DIR keeps the pictures.
#include "Picture.h"
#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "control/TaxiView.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/Window.h"
#include "platform/gl/CameraMatrices.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/UiLayout.h"
#include "support/OffRouteDrive.h"
#include "support/TestRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
const engine::Vec2 kSize{1280, 720};

class HudPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.hidden = true;
        settings.resizable = false;
        settings.vsync = false;
        std::string problem;
        window_ = engine::Window::open(settings, problem).release();
        if (window_)
            renderer_ = engine::Renderer::create({engine::findFont(false), engine::findFont(true)}, problem)
                            .release();
        if (!renderer_)
            problem_ = new std::string(problem);
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        delete problem_;
        renderer_ = nullptr;
        window_ = nullptr;
        problem_ = nullptr;
    }
    void SetUp() override {
        if (!renderer_)
            GTEST_SKIP() << "no GL ES context: " << *problem_;
    }

    // Loads the airport and plays until the first fly-in has ended.
    void arriveAt(const std::string& airport) {
        ASSERT_TRUE(t.load(airport));
        game = t.component<GameManager>("scripts");
        ASSERT_NE(game, nullptr);
        auto* orbit = game->camera_transform->gameObject().getComponent<OrbitApproachAndDelete>();
        for (int i = 0; i < 60 * 60 && orbit && !orbit->isTargetReached; ++i)
            t.step();
        t.advance(1.5f); // the view settles, the clearance has faded in
    }

    // Draws the current state; kept as DIR/`name`.png with HOLDSHORT_KEEP_SHOTS=DIR.
    Picture draw(const std::string& name) {
        const char* keep = std::getenv("HOLDSHORT_KEEP_SHOTS");
        const fs::path file = keep ? fs::path(keep) / (name + ".png")
                                   : fs::temp_directory_path() /
                                         ("holdshort-hud-" + std::to_string(getpid()) + "-" + name + ".png");
        std::string problem;
        // as in the window, where frames were drawn before this one: some of a scene's GPU
        // resources are built while its first frame is drawn
        if (!renderer_->screenshot(*t.runtime, kSize, file, problem) ||
            !renderer_->screenshot(*t.runtime, kSize, file, problem)) {
            ADD_FAILURE() << problem;
            return {};
        }
        Picture picture = Picture::read(file);
        if (picture.rgb.empty())
            ADD_FAILURE() << "no picture written to " << file;
        if (!keep)
            fs::remove(file);
        return picture;
    }

    // The window rectangle (x0, y0 from the top left, x1, y1) of a HUD element.
    std::array<int, 4> windowRect(const std::string& path) {
        return windowRect(t.find("HUD")->child(path), path);
    }
    std::array<int, 4> windowRect(const engine::GameObject* object, const std::string& what,
                                  engine::Vec2 size = kSize) {
        const engine::UiLayout layout = engine::UiLayout::compute(t.runtime->scene(), size);
        for (const auto& e : layout.elements)
            if (e.object.get() == object) {
                const engine::Vec2 a = e.toWindow(-e.size * 0.5f), b = e.toWindow(e.size * 0.5f);
                return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(size.y - std::max(a.y, b.y)),
                        static_cast<int>(std::max(a.x, b.x)), static_cast<int>(size.y - std::min(a.y, b.y))};
            }
        ADD_FAILURE() << what << " is not laid out";
        return {0, 0, 0, 0};
    }

    static inline engine::Window* window_ = nullptr;
    static inline engine::Renderer* renderer_ = nullptr;
    static inline std::string* problem_ = nullptr;
    TestRuntime t{repositoryContentDir()};
    GameManager* game = nullptr;
};

TEST_F(HudPicture, TheLargeMapCoversNeitherTheClearanceNorTheScores) {
    arriveAt("CYBW");
    const Picture before = draw("taxiing");
    game->map_switch();
    const Picture large = draw("large-map-taxiing");
    ASSERT_EQ(before.rgb.size(), large.rgb.size());
    int changed = 0;
    for (const char* element : {"Instruction", "InstructionPlate", "ScorePlate", "Clock"}) {
        SCOPED_TRACE(element);
        const auto r = windowRect(element);
        int differing = 0;
        for (int y = std::max(0, r[1]); y < std::min(720, r[3]); ++y)
            for (int x = std::max(0, r[0]); x < std::min(1280, r[2]); ++x)
                differing += before.at(x, y) != large.at(x, y);
        EXPECT_EQ(differing, 0) << "pixels of it changed when the large map opened";
    }
    const auto map = windowRect("MapLarge/Picture");
    for (int y = map[1]; y < map[3]; y += 4)
        for (int x = map[0]; x < map[2]; x += 4)
            changed += before.at(x, y) != large.at(x, y);
    EXPECT_GT(changed, (map[2] - map[0]) * (map[3] - map[1]) / 16 / 2) << "the large map is not drawn";
}

// At CYBW's first start the aircraft stands where the heading indicator sits over the large
// map's lower edge: the open map must show its marker, so nothing else of the HUD and nothing of
// the 3D view (the nose below, the aircraft of the chase view) may show inside its frame.
TEST_F(HudPicture, NothingCoversTheOpenLargeMap) {
    arriveAt("CYBW");
    game->map_switch();
    t.step();
    const auto frame = windowRect("MapLarge/Backdrop");
    const auto marker = windowRect("MapLarge/Picture/Marker");
    const auto card = windowRect("HeadingIndicator");
    ASSERT_TRUE(marker[2] > card[0] && marker[0] < card[2] && marker[3] > card[1] && marker[1] < card[3])
        << "the marker is no longer under the heading indicator: this case no longer shows the fault";
    const Picture open = draw("large-map-open");

    auto* view = t.component<TaxiView>("CameraRig");
    ASSERT_NE(view, nullptr);
    view->switchView();
    t.advance(1.5f);
    for (auto& element : t.find("HUD")->children())
        if (element->name() != "MapLarge")
            element->setActive(false);
    const Picture bare = draw("large-map-alone");
    view->switchView(); // the choice lasts for the process
    t.advance(1.5f);

    ASSERT_EQ(open.rgb.size(), bare.rgb.size());
    int differing = 0;
    for (int y = std::max(0, frame[1]); y < std::min(720, frame[3]); ++y)
        for (int x = std::max(0, frame[0]); x < std::min(1280, frame[2]); ++x)
            differing += open.at(x, y) != bare.at(x, y);
    EXPECT_EQ(differing, 0) << "something shows over or through the open large map";
    const auto c = open.at((marker[0] + marker[2]) / 2, (marker[1] + marker[3]) / 2);
    EXPECT_GT(c[0], 200);
    EXPECT_GT(c[1], 160);
    EXPECT_LT(c[2], 80) << "the marker's yellow is not at its place";
}

// Both taxiing views after the fly-in: the cockpit view with the nose at the lower edge (left of
// the heading indicator), the chase view with the aircraft model where the camera sees it.
TEST_F(HudPicture, BothViewsShowTheAircraft) {
    arriveAt("CYBW");
    auto* view = t.component<TaxiView>("CameraRig");
    ASSERT_TRUE(view && view->chaseModel);
    ASSERT_FALSE(view->chase());
    const Picture cockpit = draw("cockpit-view");
    view->switchView();
    t.advance(1.5f);
    const Picture chase = draw("chase-view");
    const engine::Camera* camera = engine::Camera::main(*t.runtime);
    ASSERT_NE(camera, nullptr);
    const engine::Transform& eye = camera->transform();
    const engine::CameraView seen =
        engine::cameraView(eye.position(), eye.rotation(), camera->fieldOfView, kSize.x / kSize.y,
                           camera->nearClip, camera->farClip, kSize.y);
    const glm::vec4 clip = engine::project(seen, view->chaseModel->transform().position());
    const int mx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kSize.x);
    const int my = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kSize.y);
    view->switchView(); // the choice lasts for the process
    t.advance(1.5f);
    ASSERT_EQ(cockpit.rgb.size(), chase.rgb.size());

    // the share of pixels in a window box that pass `test`
    auto share = [](const Picture& p, int x0, int y0, int x1, int y1, auto test) {
        int hits = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x, ++all)
                hits += test(p.at(x, y));
        return all ? static_cast<double>(hits) / all : 0.0;
    };
    auto nose = [](std::array<int, 3> c) {
        return c[2] > c[0] + 25 && c[1] > 120;
    }; // the light blue-grey frame
    auto white = [](std::array<int, 3> c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    EXPECT_GT(share(cockpit, 490, 690, 550, 715, nose), 0.8) << "no nose at the lower edge";
    EXPECT_LT(share(chase, 490, 690, 550, 715, nose), 0.1);
    EXPECT_GT(share(chase, mx - 60, my - 40, mx + 60, my + 40, white), 0.1)
        << "no aircraft at " << mx << ", " << my;
    EXPECT_LT(share(cockpit, mx - 60, my - 40, mx + 60, my + 40, white), 0.02);
}

// After a first challenge with a taxi error and an incursion, the debrief opened from the button
// beside the verdict: each zone entry's mark is drawn in its legend colour where the layout puts
// it, over everything else of the HUD.
TEST_F(HudPicture, TheDebriefMapDrawsEachMarkInItsColour) {
    OffRouteDrive drive(t);
    ASSERT_TRUE(drive.arrive("CYBW"));
    game = drive.game;
    for (const char* kind : {"Taxiway", "Runway"}) {
        const airport::LayoutZone* zone = drive.nearestOffRoute(kind);
        ASSERT_TRUE(zone && drive.enter(*zone)) << kind;
    }
    ASSERT_TRUE(drive.finish());
    t.step();
    ASSERT_TRUE(t.find("HUD")->child("DebriefButton")->getComponent<engine::Button>()->click());
    t.step();
    const Picture p = draw("debrief-map");
    ASSERT_EQ(p.width, 1280);
    std::map<std::string, int> seen;
    for (auto& mark : t.find("HUD")->child("Debrief/Picture")->children()) {
        if (mark->destroyed() || mark->name() == "PathSwatch" || mark->name() == "ClearedSwatch")
            continue;
        SCOPED_TRACE(mark->name());
        const auto r = windowRect(mark.get(), mark->name());
        const auto c = p.at((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
        const engine::Color want = mark->getComponent<engine::Image>()->color;
        EXPECT_NEAR(c[0], want.r * 255, 40);
        EXPECT_NEAR(c[1], want.g * 255, 40);
        EXPECT_NEAR(c[2], want.b * 255, 40);
        ++seen[mark->name()];
    }
    EXPECT_GE(seen["TaxiErrorSwatch"], 1);
    EXPECT_GE(seen["IncursionSwatch"], 1);
    EXPECT_GE(seen["RouteSwatch"], 1);
}

} // namespace

// The pause: the game dimmed under the panel, its two buttons on top, and the HUD's pause button
// where it does not cover the scores or the Menu button.
TEST_F(HudPicture, ThePausePanelDimsTheGameAndShowsItsButtons) {
    arriveAt("CYBW");
    const Picture playing = draw("playing");
    t.find("HUD")->child("PauseButton")->getComponent<engine::Button>()->click();
    t.step();
    const Picture paused = draw("paused");
    ASSERT_EQ(playing.rgb.size(), paused.rgb.size());
    for (const char* button : {"PausePanel/Resume", "PausePanel/Leave"}) {
        SCOPED_TRACE(button);
        const auto r = windowRect(button);
        int differing = 0;
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x)
                differing += playing.at(x, y) != paused.at(x, y);
        EXPECT_GT(differing, (r[2] - r[0]) * (r[3] - r[1]) / 2) << "not drawn";
    }
    // the sky above the panel: darker, yet still the game's
    const auto [x, y] = std::pair{640, 60};
    const auto before = playing.at(x, y), after = paused.at(x, y);
    EXPECT_LT(after[0] + after[1] + after[2], (before[0] + before[1] + before[2]) * 6 / 10);
    EXPECT_GT(after[2], 10);
    const auto button = windowRect("PauseButton");
    for (const char* other : {"MenuButton", "ScorePlate", "InstructionPlate"}) {
        const auto o = windowRect(other);
        EXPECT_FALSE(button[2] > o[0] && button[0] < o[2] && button[3] > o[1] && button[1] < o[3]) << other;
    }
    t.find("HUD")->child("PausePanel/Resume")->getComponent<engine::Button>()->click();
}

// In the chase view the heading indicator at the foot of the screen stays below the aircraft,
// tail and all, on a wide screen, a 4:3 one and a phone held sideways.
TEST_F(HudPicture, TheHeadingIndicatorLeavesTheChaseViewsAircraftInSight) {
    arriveAt("CYBW");
    auto* view = t.component<TaxiView>("CameraRig");
    ASSERT_TRUE(view && view->chaseModel);
    view->switchView();
    t.advance(1.5f);
    const engine::Camera* camera = engine::Camera::main(*t.runtime);
    ASSERT_NE(camera, nullptr);
    std::vector<engine::Vec3> parts;
    std::vector<const engine::GameObject*> stack{&*view->chaseModel};
    while (!stack.empty()) {
        const engine::GameObject* o = stack.back();
        stack.pop_back();
        parts.push_back(o->transform().position());
        for (const auto& c : o->children())
            stack.push_back(c.get());
    }
    for (const engine::Vec2 size : {kSize, engine::Vec2(1024, 768), engine::Vec2(2340, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const engine::Transform& eye = camera->transform();
        const engine::CameraView seen =
            engine::cameraView(eye.position(), eye.rotation(), camera->fieldOfView, size.x / size.y,
                               camera->nearClip, camera->farClip, size.y);
        float lowest = 0;
        for (const engine::Vec3& part : parts) {
            const glm::vec4 clip = engine::project(seen, part);
            lowest = std::max(lowest, (0.5f - clip.y / clip.w * 0.5f) * size.y);
        }
        const auto card = windowRect(t.find("HUD")->child("HeadingIndicator"), "HeadingIndicator", size);
        EXPECT_LT(lowest, static_cast<float>(card[1]) - 0.08f * size.y)
            << "the indicator covers the aircraft";
    }
    view->switchView(); // the choice lasts for the process
    t.advance(1.5f);
}
