// Taxiing on a real airport scene (CYBW as the game loads it): slow taxi from the keys, the HUD
// toggle and the stick, the turn it gives, the heading and speed readouts, the two views, the
// sounds of taxiing, the runway banner and the pilot's "say again".
#include "airport/AirportLayout.h"
#include "control/CameraAimAndZoom.h"
#include "control/OrbitApproachAndDelete.h"
#include "control/PavementCheck.h"
#include "control/SlowTaxi.h"
#include "control/TaxiInstruments.h"
#include "control/TaxiView.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "radio/CameraShaker.h"
#include "radio/Sounds.h"
#include "support/TestRuntime.h"
#include "ui/AppSettings.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::Key;
using engine::Vec3;

class AirportTaxiing : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.load("CYBW"));
        auto* orbit = t.component<OrbitApproachAndDelete>("CameraRig");
        ASSERT_NE(orbit, nullptr);
        for (int i = 0; i < 60 * 60 && !orbit->isTargetReached; ++i)
            t.step();
        ASSERT_TRUE(orbit->isTargetReached) << "the fly-in ends within a minute";
        t.advance(1); // the ease into the view
    }
    engine::Transform& rig() { return t.find("CameraRig")->transform(); }
    engine::Input& input() { return t.runtime->input(); }
    std::string text(const std::string& path) {
        return t.find("HUD")->child(path)->getComponent<engine::Text>()->text;
    }
    // Ground distance covered in `seconds` with the inputs as they are.
    float distance(float seconds) {
        const Vec3 from = rig().position();
        t.advance(seconds);
        const Vec3 to = rig().position();
        return std::hypot(to.x - from.x, to.z - from.z);
    }

    const engine::TimelineEntry* lastAdjust(const std::string& source) {
        uint64_t id = 0;
        for (const auto& e : t.platform.recorder().starts())
            if (e.sourceName == source)
                id = e.source;
        const engine::TimelineEntry* last = nullptr;
        for (const auto& e : t.platform.recorder().timeline())
            if (e.kind == engine::TimelineEntry::Kind::Adjust && e.source == id)
                last = &e;
        return last;
    }

    TestRuntime t{repositoryContentDir()};
};

TEST_F(AirportTaxiing, SlowTaxiScalesTheVerticalInputFromEachSource) {
    struct Case {
        const char* what;
        std::optional<Key> held;
        bool toggle;
        float keys, stick;
        float metres; // in one second at moveSpeed 15
    };
    const Case cases[] = {
        {"full keys", std::nullopt, false, 1, 0, 15},
        {"left Shift", Key::LeftShift, false, 1, 0, 6},
        {"right Shift", Key::RightShift, false, 1, 0, 6},
        {"controller shoulder", Key::JoystickRightShoulder, false, 1, 0, 6},
        {"HUD toggle", std::nullopt, true, 1, 0, 6},
        {"stick half way", std::nullopt, false, 0, 0.5f, 7.5f},
        {"stick half way, slow", std::nullopt, true, 0, 0.5f, 3},
    };
    auto* slow = t.component<SlowTaxi>("CameraRig");
    auto* stick = input().joystick("Movement");
    ASSERT_NE(stick, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.toggle)
            slow->toggleSlowTaxi();
        if (c.held)
            input().setKey(*c.held, true);
        input().setAxis("Vertical", c.keys);
        stick->setValue({0, c.stick});
        t.step();                                  // the input takes effect
        EXPECT_NEAR(distance(1), c.metres, 0.15f); // float positions 34 km from the origin
        if (c.held)
            input().setKey(*c.held, false);
        if (c.toggle)
            slow->toggleSlowTaxi();
        input().setAxis("Vertical", 0);
        stick->setValue({0, 0});
        t.step();
    }
}

TEST_F(AirportTaxiing, ANinetyDegreeTurnAtSlowTaxiFitsATaxiway) {
    // at 30 degrees a second a quarter turn takes 3 s; the radius is speed / turn rate
    struct Case {
        bool slow;
        float radius;
    };
    for (const Case c : {Case{false, 28.65f}, Case{true, 11.46f}}) {
        SCOPED_TRACE(c.slow ? "slow" : "full");
        input().setKey(Key::LeftShift, c.slow);
        input().setAxis("Vertical", 1);
        input().setAxis("Horizontal", 1);
        const Vec3 from = rig().position();
        const float heading = rig().eulerAngles().y;
        t.advance(3);
        const Vec3 to = rig().position();
        const float chord = std::hypot(to.x - from.x, to.z - from.z); // r·√2 for a quarter circle
        EXPECT_NEAR(chord / std::sqrt(2.0f), c.radius, 0.3f);
        EXPECT_NEAR(std::remainder(rig().eulerAngles().y - heading, 360.0f), 90, 1);
        input().setAxis("Vertical", 0);
        input().setAxis("Horizontal", 0);
        t.step();
    }
}

TEST_F(AirportTaxiing, TheReadoutsShowTheHeadingAndTheGroundSpeed) {
    const float variation = t.component<TaxiInstruments>("CameraRig")->magneticVariation;
    EXPECT_EQ(text("HeadingReadout"), TaxiInstruments::headingReadout(rig().eulerAngles().y - variation));
    EXPECT_EQ(text("SpeedReadout"), "GS 0 KT");
    input().setAxis("Vertical", 1);
    t.advance(0.5f);
    EXPECT_EQ(text("SpeedReadout"), "GS 29 KT") << "15 m/s";
    input().setKey(Key::LeftShift, true);
    t.advance(0.5f);
    EXPECT_EQ(text("SpeedReadout"), "GS 12 KT") << "6 m/s";
    input().setAxis("Vertical", 0);
    t.advance(0.5f);
    EXPECT_EQ(text("SpeedReadout"), "GS 0 KT");

    struct Case {
        float yaw;
        const char* readout;
    };
    for (const Case c :
         {Case{0, "HDG 360"}, Case{0.4f, "HDG 360"}, Case{359.6f, "HDG 360"}, Case{5, "HDG 005"},
          Case{268.2f, "HDG 268"}, Case{90, "HDG 090"}, Case{-10, "HDG 350"}})
        EXPECT_EQ(TaxiInstruments::headingReadout(c.yaw), c.readout) << c.yaw;
}

TEST(AirportFlyIn, TheHeadingReadsNothingUntilThePlayerHasTheAircraft) {
    TestRuntime t{repositoryContentDir()};
    ASSERT_TRUE(t.load("CYBW"));
    auto* orbit = t.component<OrbitApproachAndDelete>("CameraRig");
    auto& heading = t.find("HUD")->child("HeadingReadout")->getComponent<engine::Text>()->text;
    int frames = 0;
    for (; frames < 60 * 60 && orbit->flyingIn(); ++frames) {
        EXPECT_EQ(heading, "") << "frame " << frames << " of the fly-in";
        t.step();
    }
    ASSERT_FALSE(orbit->flyingIn());
    ASSERT_GT(frames, 60);
    const float aircraftYaw = t.find("CameraRig")->transform().eulerAngles().y;
    const float variation = t.runtime->scene()
                                .objectsWith<TaxiInstruments>()
                                .front()
                                ->getComponent<TaxiInstruments>()
                                ->magneticVariation;
    EXPECT_EQ(heading, TaxiInstruments::headingReadout(aircraftYaw - variation))
        << "from the first frame in control";
}

// Runways are numbered by their magnetic heading: lined up on any runway of the four airports,
// the readout says ten times its number, give or take 5 degrees (a number is rounded to tens).
TEST(HeadingReadout, LinedUpOnEveryRunwayItReadsTheRunwaysNumber) {
    for (const char* airport : {"CYBW", "CYXX", "CYPK", "CYYJ"}) {
        SCOPED_TRACE(airport);
        std::string error;
        const auto layout = airport::readAirportLayout(
            repositoryContentDir() / "airports" / (std::string(airport) + ".json"), error);
        ASSERT_TRUE(layout) << error;
        TestRuntime t{repositoryContentDir()};
        ASSERT_TRUE(t.load(airport));
        auto* orbit = t.component<OrbitApproachAndDelete>("CameraRig");
        for (int i = 0; i < 60 * 60 && !orbit->isTargetReached; ++i)
            t.step();
        ASSERT_TRUE(orbit->isTargetReached);
        engine::Transform& rig = t.find("CameraRig")->transform();
        for (const airport::LayoutRunway& runway : layout->runways)
            for (size_t end = 0; end < 2; ++end) {
                const std::string& designator = runway.designators[end];
                const engine::Vec2 along = runway.ends[1 - end] - runway.ends[end];
                rig.setPosition({runway.ends[end].x, rig.position().y, runway.ends[end].y});
                rig.setEulerAngles({0, glm::degrees(std::atan2(along.x, along.y)), 0});
                t.step();
                const std::string readout =
                    t.find("HUD")->child("HeadingReadout")->getComponent<engine::Text>()->text;
                ASSERT_EQ(readout.rfind("HDG ", 0), 0u) << readout;
                const int shown = std::stoi(readout.substr(4)), wanted = 10 * std::stoi(designator);
                const int off = std::abs((shown - wanted + 540) % 360 - 180);
                EXPECT_LE(off, 5) << "runway " << designator << " reads " << readout;
            }
    }
}

TEST_F(AirportTaxiing, TheCKeySwitchesViewsAndLookingAroundTurnsOnlyTheView) {
    auto* view = t.component<TaxiView>("CameraRig");
    engine::GameObject* camera = t.find("CameraRig")->child("Main Camera");
    engine::GameObject* eye = t.find("CameraRig")->child("Pilot Eye");
    ASSERT_FALSE(view->chase()) << "a new player starts in the cockpit";
    EXPECT_TRUE(t.find("CameraRig")->child("Cockpit Frame")->activeSelf());
    EXPECT_FALSE(t.find("CameraRig")->child("Model")->activeSelf());
    EXPECT_EQ(text("ViewButton/Label"), "Chase");

    input().setKey(Key::C, true);
    t.step();
    input().setKey(Key::C, false);
    t.advance(1);
    EXPECT_TRUE(view->chase());
    EXPECT_LT(glm::length(camera->transform().localPosition() - view->chaseOffset), 0.001f);
    EXPECT_FALSE(t.find("CameraRig")->child("Cockpit Frame")->activeSelf());
    EXPECT_TRUE(t.find("CameraRig")->child("Model")->activeSelf());
    EXPECT_EQ(text("ViewButton/Label"), "Cockpit");
    EXPECT_EQ(appSettings(repositoryContentDir()).cameraView, CameraView::Chase) << "remembered";

    const std::string heading = text("HeadingReadout");
    const float eyeYaw = eye->transform().eulerAngles().y;
    input().setMouseButton(engine::MouseButton::Right, true);
    input().setAxis("Mouse X", 20); // 40 degrees to the left
    t.step();
    EXPECT_NEAR(std::remainder(camera->transform().eulerAngles().y - eyeYaw, 360.0f), -40, 0.5f);
    EXPECT_EQ(text("HeadingReadout"), heading) << "the aircraft has not turned";
    EXPECT_FLOAT_EQ(eye->transform().eulerAngles().y, eyeYaw);
    input().setMouseButton(engine::MouseButton::Right, false);
    t.advance(2);
    EXPECT_NEAR(std::remainder(camera->transform().eulerAngles().y - eyeYaw, 360.0f), 0, 0.1f);

    view->switchView(); // the HUD button
    t.advance(1);
    EXPECT_LT(glm::length(camera->transform().localPosition()), 0.001f);
    EXPECT_EQ(appSettings(repositoryContentDir()).cameraView, CameraView::Cockpit);
}

TEST_F(AirportTaxiing, TheEngineRisesWithTheSpeed) {
    ASSERT_EQ(t.startsOn("Engine#0").size(), 1u) << "one loop from the start";
    EXPECT_TRUE(t.startsOn("Engine#0")[0].loop);
    input().setAxis("Vertical", 1);
    t.advance(0.5f);
    const engine::TimelineEntry* full = lastAdjust("Engine#0");
    ASSERT_NE(full, nullptr);
    EXPECT_NEAR(full->gain, 0.3f, 0.01f);
    EXPECT_NEAR(full->pitch, 1.3f, 0.01f);
    input().setKey(Key::LeftShift, true);
    t.advance(0.5f);
    EXPECT_NEAR(lastAdjust("Engine#0")->pitch, 0.8f + 0.5f * 0.4f, 0.01f) << "slow taxi, 6 of 15 m/s";
    input().setAxis("Vertical", 0);
    t.advance(0.5f);
    EXPECT_NEAR(lastAdjust("Engine#0")->gain, 0.15f, 0.01f);
    EXPECT_NEAR(lastAdjust("Engine#0")->pitch, 0.8f, 0.01f);
}

TEST_F(AirportTaxiing, OffThePavementTheTyresRumbleAndTheHintShowsOncePerChallenge) {
    auto* check = t.component<PavementCheck>("Tyres");
    const Vec3 start = rig().position();
    ASSERT_TRUE(check->onPavement(start.x, start.z)) << "every challenge starts on the pavement";
    auto& hint =
        t.find("HUD")->child("OffPavementHint")->getComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_EQ(hint, engine::Vec2(0, 3000));
    // turn a quarter on the spot and taxi out sideways, well clear of the 18 m taxiway
    input().setAxis("Horizontal", 1);
    t.advance(3);
    input().setAxis("Horizontal", 0);
    input().setAxis("Vertical", 1);
    t.advance(3);
    const Vec3 out = rig().position();
    ASSERT_FALSE(check->onPavement(out.x, out.z));
    EXPECT_EQ(t.startsOn("Tyres#0").size(), 1u);
    EXPECT_EQ(hint, engine::Vec2(0, 95));
    input().setAxis("Vertical", 0);
    t.advance(1);
    EXPECT_FALSE(t.component<engine::AudioSource>("Tyres")->isPlaying()) << "no rumble standing still";
    t.advance(4);
    EXPECT_EQ(hint, engine::Vec2(0, 3000));
    input().setAxis("Vertical", -1); // back onto the taxiway and out again
    t.advance(3);
    input().setAxis("Vertical", 1);
    t.advance(3);
    EXPECT_EQ(hint, engine::Vec2(0, 3000)) << "once per challenge";
    EXPECT_EQ(t.startsOn("Tyres#0").size(), 3u) << "out, backing off the grass, out again";
}

TEST_F(AirportTaxiing, APavementPieceMovedOrTurnedCountsWhereItNowIs) {
    auto* check = t.component<PavementCheck>("Tyres");
    ASSERT_TRUE(check->pavement);
    engine::Transform& piece = check->pavement->children().front()->transform();
    const Vec3 size = piece.lossyScale();
    ASSERT_GT(size.z / 2 - 1, size.x / 2) << "a piece longer than it is wide";
    const Vec3 home = piece.position();
    const float x = home.x + 5000, z = home.z; // far out on the grass
    ASSERT_FALSE(check->onPavement(x, z));
    // near one end of the piece, laid north-south and then east-west over the spot
    const float along = size.z / 2 - 1;
    struct Case {
        Vec3 position;
        float heading;
        bool paved;
    };
    const Case cases[] = {
        {{x, home.y, z - along}, 0, true},
        {{x, home.y, z - along}, 90, false},
        {{x - along, home.y, z}, 90, true},
        {home, 0, false},
    };
    for (const Case& c : cases) {
        piece.setPosition(c.position);
        piece.setEulerAngles({0, c.heading, 0});
        EXPECT_EQ(check->onPavement(x, z), c.paved) << "heading " << c.heading;
    }
}

TEST_F(AirportTaxiing, AWingTipAgainstAGuardLightClanksAndShakesTheView) {
    engine::GameObject* wigwag = t.find("wigwag 1 left");
    ASSERT_NE(wigwag, nullptr);
    rig().setPosition(wigwag->transform().position() + Vec3(3, 3, 0)); // the post within a half span
    t.advance(0.1f);
    const auto clanks = t.startsOn("wigwag 1 left#0");
    ASSERT_EQ(clanks.size(), 1u);
    EXPECT_EQ(clanks[0].clipName, "sounds/clank");
    EXPECT_GT(glm::length(t.find("CameraRig")->child("Main Camera")->transform().localPosition()), 0.0f)
        << "the view shakes";
}

TEST_F(AirportTaxiing, AShakeDuringTheMoveBetweenViewsEndsInTheChosenView) {
    engine::GameObject* wigwag = t.find("wigwag 1 left");
    ASSERT_NE(wigwag, nullptr);
    const Vec3 chase = t.component<TaxiView>("CameraRig")->chaseOffset;
    engine::Transform& camera = t.find("CameraRig")->child("Main Camera")->transform();
    input().setKey(Key::C, true);
    t.step();
    input().setKey(Key::C, false);
    t.advance(0.3f); // partway into the chase view's 0.8 s
    rig().setPosition(wigwag->transform().position() + Vec3(3, 3, 0));
    t.advance(0.1f);
    ASSERT_EQ(t.startsOn("wigwag 1 left#0").size(), 1u) << "the clank that shakes the view";
    EXPECT_GT(glm::length(camera.localPosition() - chase), 1.0f) << "still on the way";
    t.advance(1.5f);
    EXPECT_LT(glm::length(camera.localPosition() - chase), 1e-4f) << "not stuck where the shake began";

    input().setKey(Key::C, true); // and back, a shake in the middle again
    t.step();
    input().setKey(Key::C, false);
    t.advance(0.4f);
    shakeMainCamera(*t.runtime); // as a bang does
    t.advance(1.5f);
    EXPECT_LT(glm::length(camera.localPosition()), 1e-4f) << "in the cockpit";
}

TEST_F(AirportTaxiing, ARedBannerNamesARunwayNotClearedOntoUntilTheAircraftLeavesIt) {
    auto& banner =
        t.find("HUD")->child("RunwayBanner")->getComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_EQ(banner, engine::Vec2(0, 3000));
    const Vec3 start = rig().position();
    engine::GameObject* runway = t.find("runway 08-26"); // not in the first clearance
    ASSERT_NE(runway, nullptr);
    rig().setPosition({runway->transform().position().x, start.y, runway->transform().position().z});
    t.step();
    EXPECT_EQ(banner, engine::Vec2(0, 60));
    EXPECT_EQ(text("RunwayBanner/Label"), "RUNWAY 08-26  -  NOT CLEARED");
    t.advance(5);
    EXPECT_EQ(banner, engine::Vec2(0, 60)) << "as long as it stays";
    rig().setPosition(start);
    t.step();
    EXPECT_EQ(banner, engine::Vec2(0, 3000));
}

// The banner keeps each runway's box in the world between frames: a box that moves, or whose
// extent moves, away from under the aircraft lets the banner go.
TEST_F(AirportTaxiing, TheRedBannerLetsGoOfARunwayBoxThatMovesAway) {
    auto& banner =
        t.find("HUD")->child("RunwayBanner")->getComponent<engine::RectTransform>()->anchoredPosition;
    engine::GameObject* runway = t.find("runway 08-26");
    ASSERT_NE(runway, nullptr);
    auto* box = runway->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vec3 at = runway->transform().position();
    rig().setPosition({at.x, rig().position().y, at.z});
    t.step();
    ASSERT_EQ(banner, engine::Vec2(0, 60));
    runway->transform().setPosition(at + Vec3(20000, 0, 20000));
    t.step();
    EXPECT_EQ(banner, engine::Vec2(0, 3000)) << "the box moved";
    runway->transform().setPosition(at);
    t.step();
    ASSERT_EQ(banner, engine::Vec2(0, 60));
    box->center += Vec3(20000, 0, 20000);
    t.step();
    EXPECT_EQ(banner, engine::Vec2(0, 3000)) << "the box's centre moved";
}

TEST_F(AirportTaxiing, SayAgainRepeatsTheClearanceOnceTheFrequencyIsFree) {
    auto* sounds = t.component<Sounds>("scripts");
    // the first clearance, which may have ended during the fly-in
    for (int i = 0; i < 60 * 20 && sounds->frequencyActive; ++i)
        t.step();
    ASSERT_FALSE(sounds->frequencyActive);
    const size_t once = t.startsOn("scripts#2").size();
    EXPECT_GT(once, 5u);
    sounds->sayAgain();
    ASSERT_TRUE(sounds->frequencyActive) << "said again at once on a free frequency";
    sounds->sayAgain();
    EXPECT_TRUE(sounds->pendingVoiceList.empty()) << "not while it plays";
    t.advance(15);
    EXPECT_EQ(t.startsOn("scripts#2").size(), 2 * once) << "the same clips once more, and only once";
}

} // namespace
