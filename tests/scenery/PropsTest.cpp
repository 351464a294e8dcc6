// The animated scenery props through the real frame loop: timing per prop, and what they change.
#include "LightsFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Lighting.h"
#include "engine/render/Texture.h"
#include "scenery/DeckenSchildGross.h"
#include "scenery/DeckenSchildKlein.h"
#include "scenery/Flare_01.h"
#include "scenery/PathFollower.h"
#include "scenery/SpinObject.h"
#include "scenery/Wigwag.h"

#include <set>

namespace {

using engine::GameObject;

// --- Wigwag --------------------------------------------------------------------------------

struct WigwagCase {
    // Seconds between swaps.
    float blinkInterval;
    float dt;
    // The last entry also sets how many frames the test runs, so the list must not be empty.
    std::vector<int> swapFrames; // frames (counting from 1) at whose end the lamps have swapped
};

TEST(Wigwag, SwapsAtTheFirstFrameAtOrAfterEachIntervalDroppingTheRest) {
    // The frame numbers tell a timer that restarts from zero from one that carries the remainder
    // over. With 0.15 s frames the first swap comes at 0.6 s, frame 4. Restarting puts the next at
    // frame 8, while carrying 0.1 s over would put it at frame 7, when 1.05 s have passed.
    const std::vector<WigwagCase> cases = {
        {0.5f, 0.25f, {2, 4, 6, 8}}, // lands exactly on the interval
        {0.5f, 0.15f, {4, 8, 12}},   // 0.6 s: the 0.1 s past the interval is dropped
        {0.5f, 0.2f, {3, 6, 9}},     // 0.6 s again
        {1.0f, 0.3f, {4, 8}},        // 1.2 s
    };
    for (const WigwagCase& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.blinkInterval) + ", frames of " + std::to_string(c.dt));
        TestRuntime t;
        // The wig-wag is loaded disabled and switched on afterwards, so the frame run by the load
        // adds nothing to its timer and frame 1 below is the first one counted.
        ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "wigwag", "components": [
            {"type": "Wigwag", "enabled": false, "blinkInterval": )" +
                               std::to_string(c.blinkInterval) + R"(,
             "leftFlasher": "wigwag/left_flasher", "rightFlasher": "wigwag/right_flasher"}],
            "children": [{"name": "left_flasher"}, {"name": "right_flasher"}]}]})"));
        GameObject* left = t.find("left_flasher");
        GameObject* right = t.find("right_flasher");
        t.component<scenery::Wigwag>("wigwag")->setEnabled(true);
        std::vector<int> swaps;
        // The left lamp is expected to be lit first. If the right one were, the loop would record
        // a swap at frame 1 and the comparison would fail.
        bool leftOn = true;
        for (int frame = 1; frame <= c.swapFrames.back(); ++frame) {
            t.step(c.dt);
            // With exactly one lamp lit, the left one alone tells the whole state, which is what
            // the swap detection below relies on.
            ASSERT_NE(left->activeSelf(), right->activeSelf()) << "exactly one lamp at frame " << frame;
            if (left->activeSelf() != leftOn) {
                swaps.push_back(frame);
                leftOn = left->activeSelf();
            }
        }
        EXPECT_EQ(swaps, c.swapFrames);
    }
}

TEST(Wigwag, WithoutItsLampsItSaysSoAndStaysIdle) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "lonely", "components": [{"type": "Wigwag"}]}]})"));
    EXPECT_EQ(t.log.errorCount(), 1u);
    EXPECT_TRUE(t.log.contains("Wigwag on 'lonely': the object must have children named 'left_flasher' and "
                               "'right_flasher' for the wig-wag to work"));
    // Two more seconds of frames must not add an error: the complaint is made once, not on each
    // frame.
    t.advance(2.0f);
    EXPECT_EQ(t.log.errorCount(), 1u);
}

// --- AmpelSteuerung ------------------------------------------------------------------------

TEST(AmpelSteuerung, EachLightKeepsItsOwnIntervalAndStartColour) {
    // A fixed seed makes the intervals and start colours the same on each run. Without it the
    // spread checks at the end could fail by chance.
    engine::random().seed(7);
    std::string lights;
    for (int i = 0; i < 16; ++i)
        lights += std::string(i ? "," : "") + R"({"name": "light )" + std::to_string(i) +
                  R"(", "components": [{"type": "AmpelSteuerung"}],
                  "children": [{"name": "ampel_gruen"}, {"name": "ampel_rot"}]})";
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [)" + lights + "]}"));
    constexpr float dt = 0.05f;
    std::vector<std::vector<double>> switches(16);
    std::vector<bool> green(16), startGreen(16);
    for (int i = 0; i < 16; ++i) {
        GameObject* light = t.find("light " + std::to_string(i));
        green[i] = startGreen[i] = light->child("ampel_gruen")->activeSelf();
        EXPECT_NE(light->child("ampel_gruen")->activeSelf(), light->child("ampel_rot")->activeSelf());
    }
    // The clock already includes the load frame of 1/60 s, so the start lies that much earlier.
    // The first interval is measured from here.
    const double started = t.runtime->clock().time() - 1.0 / 60; // the load frame started them
    // 1000 frames of 0.05 s make 50 s. Even the longest interval of 15 s, seen up to a frame late
    // each time, fits three times into that, which the count of switches below needs.
    for (int frame = 0; frame < 1000; ++frame) {
        t.step(dt);
        for (int i = 0; i < 16; ++i) {
            GameObject* light = t.find("light " + std::to_string(i));
            const bool g = light->child("ampel_gruen")->activeSelf();
            ASSERT_NE(g, light->child("ampel_rot")->activeSelf());
            if (g != green[i]) {
                switches[i].push_back(t.runtime->clock().time());
                green[i] = g;
            }
        }
    }
    std::set<long> intervals;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("light " + std::to_string(i));
        ASSERT_GE(switches[i].size(), 3u);
        const double first = switches[i][0] - started;
        EXPECT_GE(first, 11.0);
        // A switch is seen only at the end of the frame in which it falls, so it can appear up to
        // one frame late.
        EXPECT_LE(first, 15.0 + dt);
        // Each later gap is compared with the light's own first one. Both ends fall on frame
        // boundaries, so they may differ by one frame; the tiny extra absorbs rounding.
        for (size_t k = 1; k < switches[i].size(); ++k)
            EXPECT_NEAR(switches[i][k] - switches[i][k - 1], first, dt + 1e-6)
                << "the same interval each time";
        // Rounded to tenths of a second, so 12.34 s counts as 123 and lights that differ only by
        // frame rounding mostly fall together.
        intervals.insert(std::lround(first * 10));
    }
    EXPECT_GT(intervals.size(), 8u) << "intervals differ from light to light";
    EXPECT_EQ(std::set<bool>(startGreen.begin(), startGreen.end()).size(), 2u) << "both start colours occur";
}

// --- TowerRadar ----------------------------------------------------------------------------

TEST(TowerRadar, TurnsAtNinetyThreeDegreesASecond) {
    // The angle wraps at a full turn: 4 s give 372 degrees, which reads as 12.
    const std::vector<std::pair<float, float>> cases = {{1.0f, 93}, {2.0f, 186}, {3.0f, 279}, {4.0f, 12}};
    for (auto [seconds, degrees] : cases) {
        TestRuntime t;
        ASSERT_TRUE(
            t.loadJson(R"({"objects": [{"name": "radar", "components": [{"type": "TowerRadar"}]}]})"));
        t.advance(seconds);
        // A frame of 1/60 s turns the radar by 1.55 degrees, so this tolerance is tight enough to
        // notice a single frame too many or too few.
        EXPECT_NEAR(t.find("radar")->transform().localEulerAngles().y, degrees, 0.05f) << seconds << " s";
    }
}

// --- control tower ------------------------------------------------------------------------

// Bottom and top of a tower part's renderer, in world units.
std::pair<float, float> heightsOf(const GameObject& tower, const char* part) {
    const GameObject* child = tower.child(part);
    const auto* renderer = child ? child->getComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and zeros go back. The caller's checks then run on those zeros and may report
        // follow-on failures.
        ADD_FAILURE() << "no renderer on " << part;
        return {0, 0};
    }
    // Taken from the renderer's bounds rather than the child's position, so the part's mesh and
    // scale count as well.
    const engine::Bounds b = renderer->bounds();
    return {b.min.y, b.max.y};
}

// The cab is glass one storey high on top of the shaft, and the roof caps it.
void expectStacked(const GameObject& tower, const std::string& which) {
    const auto [shaftBottom, shaftTop] = heightsOf(tower, "shaft");
    const auto [cabBottom, cabTop] = heightsOf(tower, "cab");
    const auto [roofBottom, roofTop] = heightsOf(tower, "roof");
    EXPECT_NEAR(shaftBottom, 0, 0.01f) << which;
    EXPECT_NEAR(cabBottom, shaftTop, 0.5f) << which;
    EXPECT_GE(cabTop - cabBottom, 3.0f) << which;
    EXPECT_LE(cabTop - cabBottom, 6.5f) << which;
    // The roof's underside may dip at most 1 unit into the glass and may not float above it: for a
    // cab top at 20 it must lie above 19 and below 20.01.
    EXPECT_GT(roofBottom, cabTop - 1.0f) << which << ": the roof sits on the glass, not inside it";
    EXPECT_LT(roofBottom, cabTop + 0.01f) << which;
    EXPECT_GT(roofTop, cabTop) << which;
}

TEST(ControlTower, TheCabStandsOnTheShaftUnderTheRoof) {
    TestRuntime airfield(repositoryContentDir());
    ASSERT_TRUE(airfield.load("Airfield"));
    // Checked before the tower is dereferenced in the next line.
    ASSERT_TRUE(airfield.find("Tower"));
    expectStacked(*airfield.find("Tower"), "the Airfield scene's tower");

    std::ifstream in(repositoryContentDir() / "prefabs" / "control-tower.json");
    std::stringstream prefab;
    prefab << in.rdbuf();
    TestRuntime airport;
    // The prefab's text is copied into this runtime's own content, so the scene below holds the
    // tower and nothing else from the content tree.
    airport.writePrefab("control-tower", prefab.str());
    ASSERT_TRUE(airport.loadJson(R"({"objects": [{"prefab": "control-tower"}]})"));
    ASSERT_TRUE(airport.find("Tower"));
    expectStacked(*airport.find("Tower"), "the airports' tower");
}

// --- SpinObject ----------------------------------------------------------------------------

TEST(SpinObject, TurnsAboutItsOwnAxesByTheSpeedsTimesTheFrameTime) {
    struct Case {
        engine::Vec3 speed;
        engine::Vec3 after; // Euler angles after 0.5 s
    };
    // Each case turns about one axis only, so the order in which Euler angles are applied has no
    // effect. The last gives -2000 * 0.5 = -1000 degrees, and three full turns added make 80.
    const std::vector<Case> cases = {
        {{40, 0, 0}, {20, 0, 0}}, {{0, 100, 0}, {0, 50, 0}}, {{0, 0, -2000}, {0, 0, 80}}};
    for (const Case& c : cases) {
        TestRuntime t;
        ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "prop", "components": [{"type": "SpinObject",
            "xSpeed": )" + std::to_string(c.speed.x) +
                               R"(, "ySpeed": )" + std::to_string(c.speed.y) + R"(, "zSpeed": )" +
                               std::to_string(c.speed.z) + "}]}]}"));
        // Loading has already run one frame of 1/60 s, which turned the prop too; this adds the
        // rest of the half second.
        t.advance(0.5f - 1.0f / 60);
        const engine::Quat q = t.find("prop")->transform().localRotation();
        // The absolute dot product of two unit quaternions is 1 when they are the same rotation,
        // whichever sign each has. Comparing Euler angles could fail on equal rotations written
        // differently.
        EXPECT_NEAR(std::abs(glm::dot(q, engine::quatFromEuler(c.after))), 1.0f, 1e-4f)
            << c.speed.x << " " << c.speed.y << " " << c.speed.z;
    }
}

TEST(SpinObject, DefaultsTurnAPropeller) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "prop", "components": [{"type": "SpinObject"}]}]})"));
    auto* spin = t.component<scenery::SpinObject>("prop");
    EXPECT_EQ(spin->xSpeed, 0);
    EXPECT_EQ(spin->ySpeed, 100);
    EXPECT_EQ(spin->zSpeed, -2000);
}

// --- control -------------------------------------------------------------------------------

TEST(Control, KeysOneAndTwoSetTheOpenAndCloseTriggersOncePerPress) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "door",
        "components": [{"type": "Animator"}, {"type": "control"}]}]})"));
    auto* animator = t.component<engine::Animator>("door");
    // Holds the key for the given number of frames, then runs one more with it released, so that
    // the next press counts as a new one.
    auto press = [&](engine::Key key, int frames) {
        t.runtime->input().setKey(key, true);
        for (int i = 0; i < frames; ++i)
            t.step();
        t.runtime->input().setKey(key, false);
        t.step();
    };
    // Held for three frames, yet the list below has a single "open" for it: the trigger goes with
    // the press, not with the key being down.
    press(engine::Key::Alpha1, 3);
    press(engine::Key::Alpha2, 1);
    press(engine::Key::Alpha1, 1);
    EXPECT_EQ(animator->triggers, (std::vector<std::string>{"open", "close", "open"}));
    EXPECT_EQ(animator->state, "open");
}

// --- Flare_01 ------------------------------------------------------------------------------

class FlareTest : public LightsFixture {
protected:
    // `fields` is spliced in right after the component's type, so it is either empty or starts
    // with a comma. The camera starts 40 units from the flare, inside the range of full
    // brightness.
    void loadFlare(const std::string& fields) {
        t.writePrefab("airfield-lights", readContentFile("prefabs/airfield-lights.json"));
        ASSERT_TRUE(t.loadJson(R"({"objects": [
            {"name": "MainCamera", "position": [0, 0, -40], "components": [{"type": "Camera"}]},
            {"prefab": "airfield-lights", "name": "AirfieldLights",
             "set": {".": {"AirfieldLights": {"airfieldLightsOn": true}}}},
            {"name": "flare", "components": [
                {"type": "MeshRenderer", "mesh": "disc",
                 "materials": [{"shader": "Particles/Additive", "colors": {"_TintColor": [1, 0.5, 0.25, 1]}}]},
                {"type": "Flare_01")" +
                               fields + "}]}]}"));
        // lights() goes through this pointer, and this function replaces the base fixture's
        // load(), which would have set it.
        controller = t.find("AirfieldLights");
        renderer = t.find("flare")->getComponent<engine::MeshRenderer>();
    }
    float alpha() const { return renderer->material().color("_TintColor").a; }
    // Set by loadFlare(), which a test must call before it uses alpha().
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(FlareTest, FadesLinearlyInSquaredDistanceBetweenFiftyAndAHundredUnits) {
    loadFlare("");
    struct Case {
        float distance;
        bool shown;
        float alpha;
    };
    // At 75 units the squares give 1 - 3125 / 7500 = 0.583, where a fade in plain distance would
    // give 0.5. At exactly 100 the flare is still enabled with alpha 0 and only beyond that is it
    // switched off. The final 40 checks that it comes back.
    const std::vector<Case> cases = {
        {30, true, 1},  {50, true, 1},   {75, true, 1 - (5625.0f - 2500) / (10000 - 2500)},
        {100, true, 0}, {101, false, 0}, {40, true, 1}};
    for (const Case& c : cases) {
        cameraTo(0, 0, -c.distance);
        EXPECT_EQ(renderer->enabled(), c.shown) << c.distance;
        if (c.shown) {
            EXPECT_NEAR(alpha(), c.alpha, 1e-5f) << c.distance;
        }
    }
    EXPECT_NEAR(1 - (5625.0f - 2500) / (10000 - 2500), 0.583f, 0.001f);
}

TEST_F(FlareTest, WritesTheMaterialOnlyWhenTheAlphaChanges) {
    loadFlare("");
    cameraTo(0, 0, -75);
    // Plants a different red as a marker but keeps the alpha the flare has just written. A flare
    // that wrote its tint on each frame would put the red back to 1 in the next step.
    renderer->material().setColor("_TintColor", {0.125f, 0.5f, 0.25f, alpha()});
    t.step();
    EXPECT_EQ(renderer->material().color("_TintColor").r, 0.125f) << "same alpha: untouched";
    // At 80 units the alpha becomes 1 - 3900 / 7500 = 0.48, so the tint is written, with the red
    // from the scene and not the marker.
    cameraTo(0, 0, -80);
    EXPECT_EQ(renderer->material().color("_TintColor").r, 1.0f) << "new alpha: the tint is written again";
}

TEST_F(FlareTest, ASceneLightFollowsTheAirfieldLightsSwitchFromTheNextFrame) {
    loadFlare(R"(, "belong_to_scene_light": true)");
    EXPECT_TRUE(renderer->enabled());
    lights().airfieldLightsOn = false;
    // The switch is a plain field, so changing it shows nothing until a frame runs.
    t.step();
    EXPECT_FALSE(renderer->enabled());
    lights().airfieldLightsOn = true;
    t.step();
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(FlareTest, AStrobeFlashesAfterAPauseOfItsIntervalOverOneAndAHalf) {
    engine::random().seed(3);
    loadFlare(R"(, "stroboskob_fx": true)");
    constexpr float dt = 0.005f;
    std::vector<float> series;
    // 1600 frames of 0.005 s are 8 s. The longest period is about 1.63 s, so at least three
    // flashes fit.
    for (int frame = 0; frame < 1600; ++frame) {
        t.step(dt);
        series.push_back(alpha());
    }
    EXPECT_EQ(series[0], 0) << "dark from the first frame, though the scene's tint has alpha 1";
    // a flash: full brightness straight after the dark
    std::vector<size_t> flashes;
    // The search starts at 1 because it looks one sample back, and stops 25 short of the end so
    // that the samples up to 21 after a flash exist.
    for (size_t i = 1; i + 25 < series.size(); ++i)
        if (series[i] == 1 && series[i - 1] == 0)
            flashes.push_back(i);
    ASSERT_GE(flashes.size(), 3u);
    for (size_t f : flashes) {
        // The brightness falls by 20 a second, 0.1 a frame: 1.9 one frame after the flash, 1.0
        // after ten and 0 after twenty.
        EXPECT_NEAR(series[f + 1], 2 - 20 * dt, 1e-4f) << "the flash fades from just under 2";
        EXPECT_GT(series[f + 1], series[f + 10]);
        EXPECT_EQ(series[f + 21], 0) << "and is out within 0.1 s";
    }
    const double period = (flashes[1] - flashes[0]) * dt;
    // Flashes start on frame boundaries, so two equal periods can differ by a whole frame; one and
    // a half leaves room for that.
    EXPECT_NEAR((flashes[2] - flashes[1]) * dt, period, 1.5 * dt) << "the same period each time";
    const double pause = period - 0.1; // the fade takes 2 / 20 s
    EXPECT_GE(pause, 1.0 - 2 * dt);
    // The upper limit is 2.3 / 1.5, about 1.533 s. Two frames, 0.01 s, are allowed for both ends
    // falling on frame boundaries.
    EXPECT_LE(pause, 2.3 / 1.5 + 2 * dt);
}

// --- ceiling signs -------------------------------------------------------------------------

std::shared_ptr<engine::Texture> atlas(const char* name) {
    // The tests tell the atlases apart by name and never look at the pixels, so a tiny blank
    // texture will do.
    return std::make_shared<engine::Texture>(4, 4, name);
}

TEST(DeckenSchildKlein, PicksItsCellFromTheAtlasOfItsType) {
    struct Case {
        const char* type;
        const char* atlas;
        engine::Vec2 offset;
    };
    // The cells lie on a grid of quarters, with x counted up and y counted down from 0: (0.75,
    // -0.5) is three columns across and two rows down.
    const std::vector<Case> cases = {{"GateA", "one", {0, 0}},
                                     {"Info", "one", {0.5f, -0.5f}},
                                     {"GeldAutomat", "one", {0.75f, -0.75f}},
                                     {"GepaeckKontrolle", "two", {0, 0}},
                                     {"WC", "two", {0.75f, -0.5f}},
                                     {"Cocktail", "two", {0.75f, -0.75f}}};
    for (const Case& c : cases) {
        TestRuntime t;
        ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "sign", "components": [
            {"type": "MeshRenderer", "mesh": "quad", "materials": [{}, {}]},
            {"type": "DeckenSchildKlein", "matIndex": 1, "schildType": ")" +
                               std::string(c.type) + R"("}]}]})"));
        auto* sign = t.component<scenery::DeckenSchildKlein>("sign");
        // The textures are given after loading, so a further frame is needed before the sign's
        // material can show them.
        sign->texture1 = atlas("one");
        sign->texture2 = atlas("two");
        t.step();
        const auto& material = t.component<engine::MeshRenderer>("sign")->materials[1];
        ASSERT_TRUE(material.mainTexture) << c.type;
        EXPECT_EQ(material.mainTexture->name(), c.atlas) << c.type;
        EXPECT_EQ(material.mainTextureOffset, c.offset) << c.type;
    }
}

TEST(DeckenSchildGross, ShowsTheTextAndBothArrowsFromTheirRows) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "sign", "components": [
        {"type": "MeshRenderer", "mesh": "quad", "materials": [{}, {}, {}]},
        {"type": "DeckenSchildGross", "matIndexMitte": 1, "matIndexPfeilLinks": 0, "matIndexPfeilRechts": 2,
         "textType": "Flugscheine", "pfeilLinks": "Links", "pfeilRechts": "KeinPfeil"}]}]})"));
    auto* sign = t.component<scenery::DeckenSchildGross>("sign");
    sign->texture1 = atlas("one");
    sign->texture2 = atlas("two");
    t.step();
    // A reference, not a copy, so the checks after the change of type below read the updated
    // materials.
    const auto& m = t.component<engine::MeshRenderer>("sign")->materials;
    EXPECT_EQ(m[1].mainTexture->name(), "two");
    // The rows are sixths of the texture counted downwards: the text is in row 2, the left arrow
    // in row 3 and the entry for no arrow in row 5.
    EXPECT_NEAR(m[1].mainTextureOffset.y, -2.0f / 6, 1e-6f);
    EXPECT_NEAR(m[0].mainTextureOffset.y, -3.0f / 6, 1e-6f);
    EXPECT_NEAR(m[2].mainTextureOffset.y, -5.0f / 6, 1e-6f);

    sign->textType = scenery::DeckenSchildGross::TextType::Toiletten;
    t.step();
    EXPECT_EQ(m[1].mainTexture->name(), "one") << "a change of type shows at once";
    EXPECT_NEAR(m[1].mainTextureOffset.y, -3.0f / 6, 1e-6f);
}

TEST(DeckenSchildGross, AHiddenSignIsLeftAlone) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "sign", "components": [
        {"type": "MeshRenderer", "enabled": false, "mesh": "quad", "materials": [{}]},
        {"type": "DeckenSchildGross", "textType": "Reisebuero"}]}]})"));
    t.step();
    // The renderer is disabled in the scene, so the offset must still be the default after the
    // load and one more frame.
    const auto& m = t.component<engine::MeshRenderer>("sign")->materials[0];
    EXPECT_EQ(m.mainTextureOffset, engine::Vec2(0, 0));
}

// --- PathFollower ----------------------------------------------------------------------------

struct PathCase {
    // The path as JSON text, since it is pasted into the scene and printed in the trace.
    std::string points;
    float seconds;
    // Ground position: the second component is the world's z, not its height.
    engine::Vec2 at;
    // Degrees about the vertical: 0 faces along +z and 90 along +x.
    float heading;
};

TEST(PathFollower, DrivesRoundAClosedPathAndThereAndBackAlongAnOpenOne) {
    const std::string square = "[[0, 0], [100, 0], [100, 100], [0, 100], [0, 0]]"; // 400 units round
    // At 10 units a second, 45 s make 450 units, one lap of 400 and 50 more. On the open path 15 s
    // make 150, 100 out and 50 back, so the van is at 50 facing -90; after 25 s it has done a
    // return trip of 200 and is 50 out again.
    const std::vector<PathCase> cases = {
        {square, 5, {50, 0}, 90},                 // 50 units at 10 a second, eastwards
        {square, 15, {100, 50}, 0},               // round the first corner, northwards
        {square, 45, {50, 0}, 90},                // once round and on
        {"[[0, 0], [100, 0]]", 15, {50, 0}, -90}, // to the end and half way back
        {"[[0, 0], [100, 0]]", 25, {50, 0}, 90},  // back at the start and out again
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.points + " after " + std::to_string(c.seconds) + " s");
        TestRuntime t;
        ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "van", "position": [0, 0.5, 0], "components": [
            {"type": "PathFollower", "speed": 10, "points": )" +
                               c.points + "}]}]}"));
        t.advance(c.seconds, 0.05f);
        const engine::Vec3 p = t.find("van")->transform().position();
        // A frame of 0.05 s covers 0.5 units, so the tolerance allows for being one frame off.
        EXPECT_NEAR(p.x, c.at.x, 0.6f);
        EXPECT_NEAR(p.z, c.at.y, 0.6f);
        EXPECT_FLOAT_EQ(p.y, 0.5f) << "it keeps its height";
        const float yaw = t.find("van")->transform().eulerAngles().y;
        // The remainder folds whole turns away, so a yaw of 270 matches a heading of -90.
        EXPECT_NEAR(std::remainder(yaw - c.heading, 360.0f), 0, 0.01f);
    }
}

TEST(PathFollower, StartsWhereItsStartDistancePutsIt) {
    TestRuntime t;
    // With speed 0 the load frame cannot move the van, so its position comes from startDistance
    // alone: 130 is the first leg of 100 and 30 along the second, at (100, 30).
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "van", "components": [
        {"type": "PathFollower", "speed": 0, "startDistance": 130, "points": [[0, 0], [100, 0], [100, 100]]}]}]})"));
    const engine::Vec3 p = t.find("van")->transform().position();
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.z, 30, 1e-3f);
}

TEST(PathFollower, WithoutAPathItSaysSoAndStands) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "van", "position": [5, 0, 5], "components": [
        {"type": "PathFollower", "points": [[1, 1]]}]}]})"));
    t.advance(1);
    EXPECT_TRUE(t.log.contains("PathFollower on 'van': the path needs two or more points"));
    // The van must not be moved to the single point (1, 1) either.
    EXPECT_EQ(t.find("van")->transform().position(), engine::Vec3(5, 0, 5));
}

// --- AfterDark -------------------------------------------------------------------------------

TEST(AfterDark, ShowsTheLitWindowsAtDuskAndAtNightAndTheDayWallByDay) {
    TestRuntime t;
    // The scene starts at night but with the day wall showing, so the first case passes only if
    // the component really swaps the two.
    ASSERT_TRUE(t.loadJson(R"({"objects": [
        {"name": "Lighting", "components": [{"type": "Lighting", "timeOfDay": "night"}]},
        {"name": "terminal front", "components": [{"type": "AfterDark"}],
         "children": [{"name": "day"}, {"name": "night", "active": false}]}]})"));
    GameObject* day = t.find("day");
    GameObject* night = t.find("night");
    auto& lighting = *t.component<engine::Lighting>("Lighting");
    // Dusk comes after day, so the lit windows have to be switched on again rather than just left
    // on from the night.
    const std::vector<std::pair<engine::TimeOfDay, bool>> cases = {
        {engine::TimeOfDay::Night, true}, {engine::TimeOfDay::Day, false}, {engine::TimeOfDay::Dusk, true}};
    for (auto [time, lit] : cases) {
        SCOPED_TRACE(std::string(engine::nameOf(time)));
        lighting.timeOfDay = time;
        t.step();
        EXPECT_EQ(night->activeSelf(), lit);
        EXPECT_EQ(day->activeSelf(), !lit);
    }
}

TEST(AfterDark, WithoutItsTwoWallsItSaysSo) {
    TestRuntime t;
    // Only the "day" child is there; the load alone must bring the message, with no further frame.
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "wall", "components": [{"type": "AfterDark"}],
        "children": [{"name": "day"}]}]})"));
    EXPECT_TRUE(t.log.contains("AfterDark: \"wall\" needs the children \"day\" and \"night\""));
}

} // namespace
