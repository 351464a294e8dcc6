#include "platform/input/UiPointer.h"

#include "ClickCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/VirtualJoystick.h"
#include "platform/gl/UiLayout.h"
#include "platform/input/InputMapper.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Two buttons side by side in the middle, a joystick (radius 90) in the lower left.
constexpr const char* kScene = R"({"objects": [
  {"name": "scripts", "components": [{"type": "ClickCounter"}]},
  {"name": "other", "components": [{"type": "ClickCounter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [-150, 0], "sizeDelta": [200, 80]},
        {"type": "Image"},
        {"type": "Button", "onClick": {"target": "scripts", "component": "ClickCounter", "operation": "count"}}]},
    {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [150, 0], "sizeDelta": [200, 80]},
        {"type": "Image"},
        {"type": "Button", "onClick": {"target": "other", "component": "ClickCounter", "operation": "count"}}]},
    {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [200, 200], "sizeDelta": [200, 200]}, {"type": "VirtualJoystick"}]}]}]})";

enum class Mouse { Down, Move, Up };
using Pad = engine::UiPointer::ControllerButton;

struct PointerTest : ::testing::Test {
    void SetUp() override {
        ClickCounter::registerOnce();
        ASSERT_TRUE(t.loadJson(kScene));
        layout = engine::UiLayout::compute(t.runtime->scene(), {1280, 720});
        pointer.setScreen({1280, 720});
    }
    int clicks(const char* object) { return t.component<ClickCounter>(object)->clicks; }
    engine::Button& button(const char* name) { return *t.component<engine::Button>(name); }
    // The mouse as the platforms report it: drawable pixels, origin bottom left.
    bool send(Mouse what, Vec2 at) {
        pointer.mouseAt(at);
        switch (what) {
        case Mouse::Down:
            return pointer.press(engine::kMouseFinger, at, layout);
        case Mouse::Move:
            return pointer.move(engine::kMouseFinger, at);
        case Mouse::Up:
            return pointer.release(engine::kMouseFinger, at, layout);
        }
        return false;
    }

    TestRuntime t;
    engine::UiLayout layout;
    engine::UiPointer pointer;
};

TEST_F(PointerTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    EXPECT_TRUE(send(Mouse::Down, {490, 360}));
    pointer.apply(layout, {0, 0});
    EXPECT_TRUE(button("Left").pressed);
    EXPECT_EQ(clicks("scripts"), 0) << "nothing happens before the release";
    EXPECT_TRUE(send(Mouse::Up, {495, 362}));
    EXPECT_EQ(clicks("scripts"), 1);
    EXPECT_EQ(clicks("other"), 0);
    pointer.apply(layout, {0, 0});
    EXPECT_FALSE(button("Left").pressed);
}

TEST_F(PointerTest, ReleasingElsewhereClicksNothing) {
    send(Mouse::Down, {490, 360});
    send(Mouse::Move, {790, 360});
    pointer.apply(layout, {0, 0});
    EXPECT_FALSE(button("Left").pressed) << "dragged off: shown released";
    EXPECT_TRUE(send(Mouse::Up, {790, 360})) << "the release still belongs to the interface";
    EXPECT_EQ(clicks("scripts"), 0);
    EXPECT_EQ(clicks("other"), 0) << "the press began elsewhere";
}

TEST_F(PointerTest, PressesOffTheInterfaceBelongToTheGame) {
    EXPECT_FALSE(send(Mouse::Down, {640, 600}));
    EXPECT_FALSE(send(Mouse::Move, {600, 600}));
    EXPECT_FALSE(send(Mouse::Up, {600, 600}));
}

TEST_F(PointerTest, HoverHighlightsTheButtonUnderTheMouse) {
    send(Mouse::Move, {790, 360});
    pointer.apply(layout, {0, 0});
    EXPECT_TRUE(button("Right").hovered);
    EXPECT_FALSE(button("Left").hovered);
}

TEST_F(PointerTest, DraggingTheJoystickDeflectsItUntilReleased) {
    auto* stick = t.component<engine::VirtualJoystick>("Stick");
    send(Mouse::Down, {200, 200});
    send(Mouse::Move, {245, 290}); // 45 right, 90 up of the centre
    pointer.apply(layout, {0, 0});
    EXPECT_NEAR(stick->horizontal(), 0.447f, 0.01f);
    EXPECT_NEAR(stick->vertical(), 0.894f, 0.01f) << "clamped to the unit circle";
    send(Mouse::Move, {200, 155});
    pointer.apply(layout, {0, 0});
    EXPECT_NEAR(stick->vertical(), -0.5f, 1e-3);
    send(Mouse::Up, {200, 155});
    pointer.apply(layout, {0, 0});
    EXPECT_EQ(stick->value(), Vec2(0, 0));
}

TEST_F(PointerTest, ControllerStickMovesTheJoystickAndAClicksTheFocus) {
    auto* stick = t.component<engine::VirtualJoystick>("Stick");
    pointer.apply(layout, {0.5f, 1});
    EXPECT_NEAR(stick->vertical(), 0.894f, 0.01f);
    pointer.controllerButton(Pad::Right, layout); // first focus: the top left button
    pointer.controllerButton(Pad::A, layout);
    EXPECT_EQ(clicks("scripts"), 1);
    pointer.controllerButton(Pad::Right, layout);
    pointer.apply(layout, {0, 0});
    EXPECT_TRUE(button("Right").hovered) << "the focus shows as a highlight";
    pointer.controllerButton(Pad::A, layout);
    EXPECT_EQ(clicks("other"), 1);
}

// Presses land on buttons and joysticks, through their children, but not through pictures on top.
TEST(UiPointer, PressesFindTheButtonUnderThem) {
    ClickCounter::registerOnce();
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [
      {"name": "scripts", "components": [{"type": "ClickCounter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 80]},
            {"type": "Image"},
            {"type": "Button", "onClick": {"target": "scripts", "component": "ClickCounter", "operation": "count"}}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [180, 60]},
            {"type": "Text", "text": "Play"}]}]},
        {"name": "Covered", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
            {"type": "Button", "onClick": {"target": "scripts", "component": "ClickCounter", "operation": "count"}}]},
        {"name": "Cover", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]},
        {"name": "Glass", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [400, 400]},
            {"type": "Image", "color": [1, 1, 1, 0]}]},
        {"name": "Stick", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
            {"type": "VirtualJoystick"}]},
        {"name": "Veil", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [400, 400]},
            {"type": "Image", "color": [1, 1, 1, 0]}]}]}]})"));
    const engine::UiLayout layout = engine::UiLayout::compute(t.runtime->scene(), {1280, 720});
    auto target = [&](Vec2 p) -> std::string {
        const engine::UiElement* e = engine::interfaceTarget(layout, p);
        return e ? e->object->name() : "game";
    };
    EXPECT_EQ(target({340, 360}), "Play") << "on the button's label";
    EXPECT_EQ(target({640, 360}), "game") << "a picture on top takes the press from the button below";
    EXPECT_EQ(target({720, 360}), "Covered") << "beside the cover";
    EXPECT_EQ(target({940, 400}), "Stick") << "invisible pictures do not block";
    EXPECT_EQ(target({100, 100}), "game") << "empty screen";
}

} // namespace
