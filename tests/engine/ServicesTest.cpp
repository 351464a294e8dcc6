#include "Probes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/ScratchDir.h"
#include "support/TestRuntime.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <stb_image_write.h>

using namespace engine;

TEST(Random, RangesAreHalfOpenForIntegersAndInclusiveForFloats) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int k = r.range(1, 8);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 7);
        seen.insert(k);
        const float f = r.range(1.0f, 5.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 5.0f);
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.range(3, 3), 3);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Resources, UnsafeOrMissingPathsGiveNothingAndALogLine) {
    const char* refused[] = {"/etc/passwd", "../secret", "voices/../../x", "a b", "voice$1", "", "x\\y"};
    for (const char* p : refused) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Resources::validPath(p));
    }
    for (const char* p : {"au_kelvor/alpha", "faces/happy3", "cockpit-sound", "a/b.c/d..e"})
        EXPECT_TRUE(Resources::validPath(p)) << p;

    TestRuntime t({}, std::filesystem::temp_directory_path());
    EXPECT_FALSE(t.runtime->resources().load<AudioClip>("../etc/passwd"));
    EXPECT_TRUE(t.log.lines().back().text.find("refused") != std::string::npos);
    EXPECT_FALSE(t.runtime->resources().load<AudioClip>("no/such/clip"));
    EXPECT_TRUE(t.log.lines().back().text.find("not found") != std::string::npos);
    EXPECT_FALSE(t.runtime->resources().load<Texture>("no/such/picture"));
}

TEST(Input, KeyDownLastsOneFrameAxesAndJoysticksByName) {
    registerProbes();
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(
        R"({ "objects": [ { "name": "stick", "components": [ { "type": "VirtualJoystick" } ] } ] })"));
    Input& in = t.runtime->input();
    in.setKey(Key::Alpha1, true);
    EXPECT_TRUE(in.keyDown(Key::Alpha1));
    t.step();
    EXPECT_FALSE(in.keyDown(Key::Alpha1));
    EXPECT_TRUE(in.key(Key::Alpha1));
    in.setAxis("Vertical", -1);
    EXPECT_EQ(in.axis("Vertical"), -1);
    EXPECT_EQ(in.axis("Nope"), 0);
    t.find("stick")->getComponent<VirtualJoystick>()->setValue({3, 4});
    EXPECT_NEAR(in.joystickHorizontal("Movement"), 0.6f, 1e-6);
    EXPECT_NEAR(in.joystickVertical("Movement"), 0.8f, 1e-6);
    EXPECT_EQ(in.joystickVertical("Other"), 0);
}

TEST(Input, TellsWhichKeysTheGameReadsNotThoseThePlatformWrites) {
    Input in;
    in.setKey(Key::Tab, true);
    in.setKey(Key::Tab, false);
    EXPECT_FALSE(in.wasRead(Key::Tab)) << "the platform's writes are no reads";
    EXPECT_TRUE(in.keyDown(Key::Tab)) << "down and up within the frame";
    EXPECT_TRUE(in.wasRead(Key::Tab));
    EXPECT_FALSE(in.wasRead(Key::Space));
    in.key(Key::Space);
    EXPECT_TRUE(in.wasRead(Key::Space));
    in.forgetReads();
    EXPECT_FALSE(in.wasRead(Key::Tab));
    EXPECT_FALSE(in.wasRead(Key::Space));
}

TEST(Canvas, ScalesTheReferenceUniformlyKeepingItAllVisible) {
    struct Case {
        Vec2 window;
        float scale;
        Vec2 visible;
    } cases[] = {
        {{1280, 720}, 1, {1280, 720}},
        {{2560, 1440}, 2, {1280, 720}},
        {{1280, 1024}, 1, {1280, 1024}},
        {{720, 1280}, 0.5625f, {1280, 2275.56f}},
    };
    for (auto& c : cases) {
        auto s = canvasScaling(c.window);
        EXPECT_NEAR(s.scale, c.scale, 1e-4);
        EXPECT_NEAR(s.visibleSize.x, c.visible.x, 0.1);
        EXPECT_NEAR(s.visibleSize.y, c.visible.y, 0.1);
    }
}

TEST(Button, ClickCallsTheBoundOperationByName) {
    registerProbes();
    Journal::clear();
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({ "objects": [
        { "name": "scripts", "components": [ { "type": "Probe", "label": "s" } ] },
        { "name": "b1", "components": [ { "type": "Button", "onClick": { "target": "scripts", "component": "Probe", "operation": "ping" } } ] },
        { "name": "b2", "components": [ { "type": "Button", "onClick": { "target": "scripts", "component": "Probe", "operation": "say", "argument": "Menu" } } ] } ] })"));
    EXPECT_TRUE(t.component<Button>("b1")->click());
    EXPECT_TRUE(t.component<Button>("b2")->click());
    EXPECT_EQ(Journal::lines().back(), "s.say Menu");
    EXPECT_EQ(Journal::lines()[Journal::lines().size() - 2], "s.ping");

    // binding errors are load errors
    std::ofstream(t.contentDir / "scenes" / "Test.json") << R"({ "objects": [ { "name": "b", "components": [
        { "type": "Button", "onClick": { "target": "b", "component": "Probe", "operation": "fly" } } ] } ] })";
    auto error = t.runtime->scenes().load("Test");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Probe has no operation 'fly'"), std::string::npos) << *error;
}

TEST(RenderData, MaterialsTexturesAndBounds) {
    Material m;
    EXPECT_EQ(m.color("_Color"), (Color{1, 1, 1, 1}));
    m.setColor("_TintColor", {1, 0.5f, 0, 0.25f});
    EXPECT_EQ(m.color("_TintColor").a, 0.25f);
    EXPECT_TRUE(shaderExists("Unlit/Texture"));
    EXPECT_FALSE(shaderExists("Unlit/Nothing"));

    Texture dash(15, 1);
    const uint64_t v = dash.version();
    dash.setPixel(0, 0, {1, 0, 0, 1});
    dash.apply();
    EXPECT_GT(dash.version(), v);
    EXPECT_EQ(dash.pixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(dash.pixel(5, 0).a, 0.0f);

    TestRuntime t;
    GameObject& o = t.runtime->createObject("o");
    o.transform().setPosition({10, 0, 0});
    o.transform().setLocalScale({2, 1, 4});
    auto& r = o.addComponent<MeshRenderer>();
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center().x, 10, 1e-5);
    EXPECT_NEAR(b.size().z, 4, 1e-5);
}

TEST(Resources, PicturesAreDecodedOnFirstUseAndLetGoOnceUploaded) {
    const ScratchDir assets("pictures");
    TestRuntime t({}, assets.path);
    const auto dir = t.runtime->resources().root() / "pics";
    std::filesystem::create_directories(dir);
    // 3 x 2, top row red, bottom row blue (the texture's row 0 is the bottom)
    const std::vector<uint8_t> rgba = {255, 0, 0,   255, 255, 0, 0,   255, 255, 0, 0,   255,
                                       0,   0, 255, 255, 0,   0, 255, 255, 0,   0, 255, 255};
    ASSERT_TRUE(stbi_write_png((dir / "flag.png").c_str(), 3, 2, 4, rgba.data(), 12));
    std::ifstream in(dir / "flag.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(dir / "cut.png", std::ios::binary) << png.substr(0, 40); // the header, no pixels
    std::ofstream(dir / "text.png") << "not a picture";

    auto flag = t.runtime->resources().load<Texture>("pics/flag");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->width(), 3);
    EXPECT_EQ(flag->height(), 2);
    EXPECT_FALSE(flag->decoded()) << "only the header is read when the picture is loaded";
    EXPECT_EQ(flag->pixel(2, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(flag->pixel(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(flag->decoded());
    flag->releasePixels();
    EXPECT_FALSE(flag->decoded());
    EXPECT_EQ(flag->pixel(1, 1), (Color{1, 0, 0, 1})) << "read again when asked for again";

    Texture made(2, 2);
    made.setPixel(0, 0, {0, 1, 0, 1});
    made.releasePixels();
    EXPECT_EQ(made.pixel(0, 0), (Color{0, 1, 0, 1})) << "pixels made at run time exist nowhere else";

    EXPECT_FALSE(t.runtime->resources().load<Texture>("pics/text"));
    EXPECT_NE(t.log.lines().back().text.find("'pics/text' could not be decoded"), std::string::npos);

    auto cut = t.runtime->resources().load<Texture>("pics/cut");
    ASSERT_TRUE(cut) << "its header reads";
    const size_t lines = t.log.lines().size();
    EXPECT_EQ(cut->pixel(0, 0), (Color{0, 0, 0, 0})) << "a picture whose pixels do not decode is transparent";
    ASSERT_EQ(t.log.lines().size(), lines + 1);
    EXPECT_NE(t.log.lines().back().text.find("'pics/cut' could not be decoded"), std::string::npos);
    cut->pixels();
    EXPECT_EQ(t.log.lines().size(), lines + 1) << "the error is written once";
}

TEST(SceneLookup, AMissingObjectIsNamedOncePerScene) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "here" } ] })"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(findSceneObject(*t.runtime, "gone", "Probe"), nullptr);
        EXPECT_NE(findSceneObject(*t.runtime, "here", "Probe"), nullptr);
    }
    EXPECT_EQ(t.log.count("Probe: the scene has no object \"gone\""), 1u);
    EXPECT_EQ(t.log.errorCount(), 1u);
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "here" } ] })", "Again"));
    findSceneObject(*t.runtime, "gone", "Probe");
    EXPECT_EQ(t.log.count("Probe: the scene has no object \"gone\""), 2u) << "a new scene is told again";
}

TEST(SceneLookup, ACallByTypeNameReachesTheComponentAndAnUnknownTypeIsSaid) {
    registerProbes();
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "here", "components": [
        { "type": "Probe", "label": "p" } ] } ] })"));
    Journal::clear();
    struct Case {
        const char* object;
        const char* type;
        bool called;
        size_t errors; // a scene without the object or component is no fault; an unknown type is
    };
    for (const Case& c : {Case{"here", "Probe", true, 0}, Case{"gone", "Probe", false, 0},
                          Case{"here", "EarlyProbe", false, 0}, Case{"here", "Prob", false, 1}}) {
        SCOPED_TRACE(std::string(c.object) + " " + c.type);
        const size_t errors = t.log.errorCount();
        EXPECT_EQ(callIfPresent(*t.runtime, c.object, c.type, "ping"), c.called);
        EXPECT_EQ(t.log.errorCount() - errors, c.errors);
    }
    EXPECT_EQ(Journal::lines(), std::vector<std::string>{"p.ping"});
    EXPECT_EQ(t.log.count("No component type is registered as Prob"), 1u);
}
