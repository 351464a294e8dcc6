// The splash hand-over, the airport menu with its loading display, the navigation and store
// buttons, the debugging line, and the real splash, menu and instructions scenes.
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Lighting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenery/AirfieldLights.h"
#include "support/TestRuntime.h"
#include "ui/AppSettings.h"
#include "ui/GlobalDebug.h"
#include "ui/LoadSceneOnClick.h"
#include "ui/Menu.h"
#include "ui/TimerScript.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A menu with the music, both displays, a spinner (unless `withSpinner` is false, when a spinner
// picture exists but the menu is not told of it) and one button per airport.
std::string menuJson(bool withSpinner, bool withMusic = true) {
    std::string buttons;
    for (const char* code : {"CYBW", "CYXX", "CYPK", "CYYJ"})
        buttons +=
            std::string(R"(, {"name": "Button_)") + code +
            R"(", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": {"target": "/MenuController", "component": "Menu", "operation": "Button_)" +
            code + R"("}}]})";
    const std::string music =
        withMusic
            ? R"({"name": "music", "components": [{"type": "MusicManager"}, {"type": "AudioSource", "clip": "music/menu", "loop": true, "playOnAwake": true}]},)"
            : "";
    const std::string spinner = withSpinner ? R"("loadingSpinner": "Canvas/LoadingDisplay/Spinner", )" : "";
    return R"({"objects": [)" + music + R"(
        {"name": "MenuController", "components": [{"type": "Menu", )" +
           spinner +
           R"("mainDisplay": "Canvas/MainDisplay", "loadingDisplay": "Canvas/LoadingDisplay", "loadProblemText": "Canvas/MainDisplay/Problem"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "sizeDelta": [1280, 720]}], "children": [
            {"name": "MainDisplay", "components": [{"type": "RectTransform"}], "children": [
                {"name": "Placeholder", "components": [{"type": "RectTransform"}]},
                {"name": "Problem", "components": [{"type": "RectTransform"}, {"type": "Text"}]})" +
           buttons + R"(]},
            {"name": "LoadingDisplay", "components": [{"type": "RectTransform", "anchoredPosition": [0, -2000]}], "children": [
                {"name": "Spinner", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "ui/spinner"}]}]}]}]})";
}

constexpr const char* kAirport = R"({"objects": [{"name": "AirportMarker"}]})";

engine::Vec2 anchored(const TestRuntime& t, const std::string& path) {
    return t.runtime->scene().findPath(path)->getComponent<engine::RectTransform>()->anchoredPosition;
}

float spinnerAngle(const TestRuntime& t) {
    return t.runtime->scene().findPath("Canvas/LoadingDisplay/Spinner")->transform().localEulerAngles().z;
}

// Difference b - a of two angles in degrees, in (-180, 180].
float turned(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

// Background loads parse on another thread, so game time alone says nothing about when they
// finish: frames go on (a millisecond apart in real time) until `done` or 10 s of real time have
// passed. `eachFrame` runs after every frame that is not yet done.
bool stepUntil(TestRuntime& t, const std::function<bool()>& done,
               const std::function<void()>& eachFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        t.step(kFrame);
        if (done())
            return true;
        if (eachFrame)
            eachFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool stepUntilScene(TestRuntime& t, const std::string& name, const std::function<void()>& eachFrame = {}) {
    return stepUntil(
        t, [&] { return t.runtime->scene().name() == name; }, eachFrame);
}

void press(TestRuntime& t, const std::string& path) {
    engine::GameObject* button = t.runtime->scene().findPath(path);
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->getComponent<engine::Button>()->click()) << path;
}

std::string contentFile(const std::string& relative) {
    std::ifstream in(repositoryContentDir() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeSettings(const TestRuntime& t, const std::string& androidAppId) {
    std::ofstream(t.contentDir / "settings.json")
        << R"({"androidAppId": ")" << androidAppId
        << R"(", "iOSAppId": "123", "promotedAppLink": "https://play.google.com/store/apps/details?id=ca.other.app&hl=en_CA"})";
}

} // namespace

TEST(SplashScreen, HandsOverToTheMenuAfterThreeSecondsNotBefore) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "MenuMarker"}]})", "Menu"));
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "splash", "components": [{"type": "SplashScreen"}]}]})",
                           "Splash"));
    t.advance(2.95f - kFrame); // the frame that applied the scene counts as the first
    EXPECT_EQ(t.runtime->scene().name(), "Splash");
    t.advance(0.1f);
    EXPECT_EQ(t.runtime->scene().name(), "Menu");
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST(Menu, AnAirportButtonShowsTheLoadingDisplayThenStopsTheMusicAndLoadsTheAirport) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(kAirport, "CYPK"));
    ASSERT_TRUE(t.loadJson(menuJson(true)));
    const double pressedAt = t.runtime->clock().time();
    press(t, "Canvas/MainDisplay/Button_CYPK");
    EXPECT_EQ(anchored(t, "Canvas/MainDisplay"), engine::Vec2(0, 2000));
    EXPECT_EQ(anchored(t, "Canvas/LoadingDisplay"), engine::Vec2(0, 0));

    // The spinner turns clockwise at 200 degrees a second the whole time, music or not.
    double musicGoneAt = -1;
    float angle = spinnerAngle(t);
    int badTurns = 0;
    ASSERT_TRUE(stepUntilScene(t, "CYPK", [&] {
        const float now = spinnerAngle(t);
        badTurns += std::abs(turned(angle, now) - -200 * kFrame) > 1e-3f;
        angle = now;
        if (!t.find("music") && musicGoneAt < 0)
            musicGoneAt = t.runtime->clock().time() - pressedAt;
    }));
    EXPECT_EQ(badTurns, 0);
    EXPECT_GE(musicGoneAt, 1.5 - 1e-6);
    EXPECT_LT(musicGoneAt, 1.5 + kFrame + 1e-6);
    EXPECT_GE(t.runtime->clock().time() - pressedAt, 1.5);
    EXPECT_NE(t.find("AirportMarker"), nullptr);
    EXPECT_EQ(t.find("music"), nullptr); // destroyed, so it did not come along
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST(Menu, WithoutSpinnerOrMusicNothingTurnsAndTheLoadGoesOn) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(kAirport, "CYXX"));
    ASSERT_TRUE(t.loadJson(menuJson(false, false)));
    t.advance(1);
    EXPECT_FLOAT_EQ(spinnerAngle(t), 0);
    press(t, "Canvas/MainDisplay/Button_CYXX");
    t.advance(1.4f);
    EXPECT_FLOAT_EQ(spinnerAngle(t), 0);
    EXPECT_TRUE(stepUntilScene(t, "CYXX", [&] { EXPECT_FLOAT_EQ(spinnerAngle(t), 0); }));
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST(Menu, AnAirportThatFailsToLoadBringsTheMenuBackAndSaysSo) {
    // The menu scene comes back whole, music and all; a menu that cannot be read again comes back
    // in place, without the music that it stopped.
    for (const char* menuScene : {"Menu", "NotInTheCatalogue"}) {
        SCOPED_TRACE(menuScene);
        TestRuntime t;
        ASSERT_TRUE(t.loadJson(kAirport, "CYPK"));
        std::ofstream(t.contentDir / "scenes" / "CYPK.json") << R"({"objects": [{"name": 7}]})";
        ASSERT_TRUE(t.loadJson(menuJson(true), menuScene));
        press(t, "Canvas/MainDisplay/Button_CYPK");
        auto problem = [&] {
            return t.runtime->scene().findPath("Canvas/MainDisplay/Problem")->getComponent<engine::Text>();
        };
        ASSERT_TRUE(stepUntil(t, [&] { return !problem()->text.empty(); }));
        t.step();
        EXPECT_EQ(problem()->text, "CYPK could not be loaded. Please choose another airport.");
        EXPECT_EQ(anchored(t, "Canvas/MainDisplay"), engine::Vec2(0, 0));
        EXPECT_EQ(anchored(t, "Canvas/LoadingDisplay"), engine::Vec2(0, -2000));
        EXPECT_EQ(t.find("music") != nullptr, std::string(menuScene) == "Menu");
        EXPECT_TRUE(
            t.log.contains(t.contentDir.string() + "/scenes/CYPK.json:1:14: an object needs a \"name\""))
            << t.log.lines().front().text;
        // and the next airport can be chosen
        ASSERT_TRUE(t.loadJson(kAirport, "CYBW"));
        ASSERT_TRUE(t.loadJson(menuJson(true), menuScene));
        press(t, "Canvas/MainDisplay/Button_CYBW");
        EXPECT_TRUE(stepUntilScene(t, "CYBW"));
    }
}

TEST(Menu, InstructionsAndTheStoreButton) {
    TestRuntime t;
    writeSettings(t, "ca.holdshort.game");
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "HowTo"}]})", "Instructions"));
    ASSERT_TRUE(t.loadJson(menuJson(true)));
    auto& menu = *t.component<Menu>("MenuController");
    menu.OpenAppStore();
    EXPECT_TRUE(t.log.contains("go to da app store"));
    EXPECT_EQ(t.platform.openedLinks(),
              std::vector<std::string>{"market://details?id=ca.other.app&hl=en_CA"});
    menu.openInstructions();
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "Instructions");
}

TEST(LoadSceneOnClick, LoadsTheSceneTheButtonNames) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "MenuMarker"}]})", "Menu"));
    ASSERT_TRUE(t.loadJson(R"({"objects": [
        {"name": "nav", "components": [{"type": "LoadSceneOnClick", "yourButton": "Back"}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": {"target": "nav", "component": "LoadSceneOnClick", "operation": "LoadScene", "argument": "Menu"}}]}]})"));
    press(t, "Back");
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "Menu");
    EXPECT_NE(t.find("MenuMarker"), nullptr);
}

TEST(LoadSceneOnClick, RequestRatingOpensTheAppsOwnPageOrNothing) {
    struct Case {
        std::string id;
        bool opens;
    };
    const Case cases[] = {
        {"ca.holdshort.game", true},  {"A_b.9", true},       {"", false},
        {"ca.holdshort game", false}, {"ca.x&hl=de", false}, {"ca.x/../y", false},
    };
    for (const Case& c : cases) {
        TestRuntime t;
        writeSettings(t, c.id);
        ASSERT_TRUE(
            t.loadJson(R"({"objects": [{"name": "nav", "components": [{"type": "LoadSceneOnClick"}]}]})"));
        t.component<LoadSceneOnClick>("nav")->RequestRating();
        EXPECT_TRUE(t.log.contains("requestRating()")) << c.id;
        if (c.opens) {
            EXPECT_EQ(t.platform.openedLinks(), std::vector<std::string>{"market://details?id=" + c.id});
            EXPECT_EQ(t.log.errorCount(), 0u) << c.id;
        } else {
            EXPECT_TRUE(t.platform.openedLinks().empty()) << c.id;
            EXPECT_EQ(t.log.errorCount(), 1u) << c.id;
        }
    }
}

TEST(GlobalDebug, WritesTheNameThenTheValue) {
    engine::LogCapture log;
    GlobalDebug::pp(3, "count");
    GlobalDebug::pp(12.5f, "speed");
    GlobalDebug::pp(std::string("CYPK"), "airport");
    GlobalDebug::pp("", "empty");
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "count: 3");
    EXPECT_EQ(log.lines()[1].text, "speed: 12.5");
    EXPECT_EQ(log.lines()[2].text, "airport: CYPK");
    EXPECT_EQ(log.lines()[3].text, "empty: ");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
}

// Every button of the scene calls an operation that exists on its target, with an argument
// exactly when the operation takes one; a scene name given as argument is in the catalogue.
void expectButtonsBound(TestRuntime& t) {
    int buttons = 0;
    t.runtime->scene().forEach([&](engine::GameObject& object) {
        const auto* button = object.getComponent<engine::Button>();
        if (!button)
            return true;
        ++buttons;
        const engine::ButtonBinding& binding = button->onClick;
        const engine::ComponentType* type = engine::Registry::global().find(binding.component);
        EXPECT_TRUE(binding.target && type && binding.target->getComponent(*type)) << object.name();
        const engine::OperationInfo* operation = type ? type->operation(binding.operation) : nullptr;
        EXPECT_NE(operation, nullptr) << object.name() << ": " << binding.operation;
        if (operation) {
            EXPECT_EQ(binding.hasArgument, bool(operation->callString)) << object.name();
        }
        if (binding.operation == "LoadScene") {
            EXPECT_TRUE(t.runtime->scenes().hasScene(binding.argument)) << binding.argument;
        }
        return true;
    });
    EXPECT_GT(buttons, 0);
}

TEST(SceneFlowContent, TheSplashMenuAndInstructionsScenesAreComplete) {
    TestRuntime t(repositoryContentDir());
    EXPECT_EQ(t.runtime->scenes().firstScene(), "Splash");
    ASSERT_TRUE(t.load("Splash"));
    t.advance(3.1f);
    EXPECT_EQ(t.runtime->scene().name(), "Menu");
    EXPECT_EQ(t.log.errorCount(), 0u);

    const Menu& menu = *t.component<Menu>("MenuController");
    EXPECT_TRUE(menu.loadingSpinner && menu.mainDisplay && menu.loadingDisplay && menu.musicManager);
    EXPECT_NE(menu.loadingDisplay->anchoredPosition, engine::Vec2(0, 0)); // parked off screen
    EXPECT_EQ(menu.musicManager.get(), t.find("music"));
    for (const char* code : {"CYBW", "CYXX", "CYPK", "CYYJ"})
        EXPECT_NE(t.runtime->scene().findPath(std::string("Canvas/MainDisplay/Button_") + code), nullptr)
            << code;
    expectButtonsBound(t);

    press(t, "Canvas/MainDisplay/InstructionsButton");
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "Instructions");
    expectButtonsBound(t);
    press(t, "Canvas/BackButton");
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "Menu");
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST(BackdropOrbit, CirclesTheCentreAtItsRadiusAndHeightLookingAtIt) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "cam", "components": [{"type": "BackdropOrbit",
        "centre": [10, 0, 20], "radius": 100, "height": 30, "degreesPerSecond": 10, "startAngle": 0}]}]})"));
    const engine::Transform& cam = t.find("cam")->transform();
    const engine::Vec3 centre(10, 0, 20);
    const engine::Vec3 first = cam.position();
    t.advance(9 - kFrame); // 90 degrees on from due south
    for (const engine::Vec3& p : {first, cam.position()}) {
        const engine::Vec3 d = p - centre;
        EXPECT_NEAR(std::hypot(d.x, d.z), 100, 1e-3);
        EXPECT_NEAR(d.y, 30, 1e-3);
    }
    EXPECT_NEAR(first.z, 20 - 100, 1e-3);
    EXPECT_NEAR(cam.position().x, 10 + 100, 1e-2);
    // Looking straight at the centre: the forward axis is the unit vector towards it.
    const engine::Vec3 toCentre = glm::normalize(centre - cam.position());
    EXPECT_NEAR(glm::dot(cam.forward(), toCentre), 1, 1e-4);
}

TEST(SceneFlowContent, TheMenusAirportButtonLoadsTheRealAirport) {
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.runtime->scenes().hasScene("CYPK")) << "the catalogue has no CYPK scene";
    ASSERT_TRUE(t.load("Menu"));
    press(t, "Canvas/MainDisplay/Button_CYPK");
    // the airport is built a slice a frame while the menu runs on, spinner turning
    int framesLoading = 0;
    EXPECT_TRUE(stepUntilScene(t, "CYPK", [&] {
        if (!t.find("music"))
            ++framesLoading;
    }));
    EXPECT_GE(framesLoading, 3);
    EXPECT_EQ(t.find("music"), nullptr);
    EXPECT_EQ(t.log.errorCount(), 0u);
}

// The settings live for the whole process: a test that changes the time of day puts it back.
class TimeOfDayGuard {
public:
    explicit TimeOfDayGuard(std::filesystem::path dir)
        : dir_(std::move(dir)), was_(appSettings(dir_).timeOfDay) {}
    ~TimeOfDayGuard() { rememberTimeOfDay(dir_, was_); }

private:
    std::filesystem::path dir_;
    engine::TimeOfDay was_;
};

TEST(SceneFlowContent, TheTimeOfDayChosenInTheMenuLightsTheBackdropAndTheVisit) {
    TestRuntime t(repositoryContentDir());
    TimeOfDayGuard guard(t.contentDir);
    ASSERT_TRUE(t.load("Menu"));
    auto tint = [&](const char* button) {
        return t.runtime->scene()
            .findPath(std::string("Canvas/MainDisplay/TimeOfDay/") + button)
            ->getComponent<engine::Image>()
            ->color;
    };
    EXPECT_EQ(engine::Lighting::of(*t.runtime), engine::TimeOfDay::Day);
    EXPECT_EQ(tint("Day"), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(tint("Night"), Menu::kUnchosenTint);

    press(t, "Canvas/MainDisplay/TimeOfDay/Night");
    t.step();
    EXPECT_EQ(appSettings(t.contentDir).timeOfDay, engine::TimeOfDay::Night);
    EXPECT_EQ(engine::Lighting::of(*t.runtime), engine::TimeOfDay::Night) << "the backdrop follows";
    EXPECT_EQ(tint("Night"), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(tint("Day"), Menu::kUnchosenTint);

    t.component<Menu>("MenuController")->chooseTimeOfDay("noon");
    EXPECT_TRUE(t.log.contains("Menu: no time of day 'noon' (day, dusk or night)"));
    EXPECT_EQ(appSettings(t.contentDir).timeOfDay, engine::TimeOfDay::Night) << "unchanged";

    press(t, "Canvas/MainDisplay/TimeOfDay/Dusk");
    press(t, "Canvas/MainDisplay/Button_CYPK");
    ASSERT_TRUE(stepUntilScene(t, "CYPK"));
    t.step();
    EXPECT_EQ(engine::Lighting::of(*t.runtime), engine::TimeOfDay::Dusk);
    if (auto* lights = t.component<scenery::AirfieldLights>("AirfieldLights")) {
        EXPECT_TRUE(lights->airfieldLightsOn) << "the airfield lights are on at dusk";
    }
}

TEST(TimeOfDayLighting, LightsTheSceneForTheChosenTimeAndSwitchesTheAirfieldLightsAfterDark) {
    TestRuntime t;
    std::ofstream(t.contentDir / "settings.json")
        << R"({"androidAppId": "a.b", "iOSAppId": "1", "promotedAppLink": "x", "timeOfDay": "night"})";
    t.writePrefab("airfield-lights", contentFile("prefabs/airfield-lights.json"));
    ASSERT_TRUE(t.loadJson(R"({"objects": [
        {"name": "MainCamera", "components": [{"type": "Camera"}]},
        {"prefab": "airfield-lights", "name": "AirfieldLights"},
        {"name": "Lighting", "components": [{"type": "Lighting"}, {"type": "TimeOfDayLighting"}]}]})"));
    EXPECT_EQ(t.log.errorCount(), 0u);
    const auto& lights = *t.component<scenery::AirfieldLights>("AirfieldLights");
    EXPECT_EQ(engine::Lighting::of(*t.runtime), engine::TimeOfDay::Night) << "the settings' own";
    EXPECT_TRUE(lights.airfieldLightsOn);
    for (auto [time, on] : {std::pair{engine::TimeOfDay::Day, false}, {engine::TimeOfDay::Dusk, true}}) {
        rememberTimeOfDay(t.contentDir, time);
        t.step();
        EXPECT_EQ(engine::Lighting::of(*t.runtime), time);
        EXPECT_EQ(lights.airfieldLightsOn, on);
    }

    TestRuntime lone;
    ASSERT_TRUE(
        lone.loadJson(R"({"objects": [{"name": "sky", "components": [{"type": "TimeOfDayLighting"}]}]})"));
    EXPECT_TRUE(lone.log.contains("TimeOfDayLighting on 'sky' needs a Lighting on the same object"));
    EXPECT_EQ(engine::Lighting::of(*lone.runtime), engine::TimeOfDay::Day) << "no Lighting: by day";
}

// Back at the menu from a visit, the player picks the night and an airport as quickly as a hand
// can: the visit that comes is the one chosen now, from its beginning, whatever the visit before
// left behind.
TEST(SceneFlowContent, AQuickChoiceBackAtTheMenuStartsAFreshVisitAtTheChosenTime) {
    TestRuntime t(repositoryContentDir());
    TimeOfDayGuard guard(t.contentDir);
    ASSERT_TRUE(t.load("Menu"));
    press(t, "Canvas/MainDisplay/TimeOfDay/Day");
    press(t, "Canvas/MainDisplay/Button_CYBW");
    ASSERT_TRUE(stepUntilScene(t, "CYBW"));
    t.advance(40); // the fly-in is over and the clock runs
    ASSERT_FALSE(t.component<OrbitApproachAndDelete>("CameraRig")->flyingIn());
    const struct {
        int framesAtTheMenu;
        const char* button;
        engine::TimeOfDay time;
    } visits[] = {{1, "Night", engine::TimeOfDay::Night},
                  {30, "Dusk", engine::TimeOfDay::Dusk},
                  {60, "Night", engine::TimeOfDay::Night},
                  {120, "Day", engine::TimeOfDay::Day}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.framesAtTheMenu);
        const int framesAtTheMenu = visit.framesAtTheMenu;
        press(t, "HUD/QuitPopup/Yes"); // "Leave"
        ASSERT_TRUE(stepUntilScene(t, "Menu"));
        for (int i = 1; i < framesAtTheMenu; ++i)
            t.step();
        press(t, std::string("Canvas/MainDisplay/TimeOfDay/") + visit.button);
        press(t, "Canvas/MainDisplay/Button_CYBW");
        ASSERT_TRUE(stepUntilScene(t, "CYBW"));
        t.step();
        EXPECT_EQ(engine::Lighting::of(*t.runtime), visit.time);
        EXPECT_TRUE(t.component<OrbitApproachAndDelete>("CameraRig")->flyingIn())
            << "the visit begins with the fly-in";
        EXPECT_EQ(t.component<TimerScript>("scripts")->elapsed(), 0.0f) << "the clock waits for the fly-in";
        t.advance(40);
    }
    EXPECT_EQ(t.log.errorCount(), 0u);
}
