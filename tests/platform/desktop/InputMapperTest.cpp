// SDL's events through the window's translation into the shared input mapping.
#include "platform/desktop/SdlInput.h"
#include "platform/gl/UiLayout.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// The translation with nothing on the canvas: every pointer belongs to the game.
struct Mapper {
    engine::SdlInput sdl;
    engine::UiLayout none;
    // The same empty layout goes to both handle and apply, so no element can claim a pointer in
    // either step.
    void handle(const SDL_Event& event) { sdl.handle(event, none); }
    void apply(Input& input) { sdl.apply(input, none); }
    void setScreen(Vec2 drawable, float pixelRatio) { sdl.setScreen(drawable, pixelRatio); }
    void setMouseIsTouch(bool on) { sdl.setMouseIsTouch(on); }
    Vec2 leftStick() { return sdl.mapper().leftStick(); }
};

// For positions that come from fractions such as 0.2f, where an exact comparison could fail on
// rounding.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// Zero-initialising the event leaves key.repeat at 0, so it reads as a real press or release; a
// test that wants a repeat sets the field itself.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// x and y are in SDL's window coordinates, with y counted from the top.
SDL_Event mouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// dx and dy are passed separately and not derived from x and y, so a test must keep them
// consistent itself; a positive dy means downwards.
SDL_Event mouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// Position and motion are fractions of the window from 0 to 1, not pixels, with y counted from the
// top as SDL reports touches.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

// SDL sends one event per axis, so a stick position takes two of these.
SDL_Event stick(SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

struct AxisCase {
    const char* what;
    std::vector<SDL_Scancode> held;
    float horizontal, vertical;
};

TEST(InputMapper, KeysDriveTheAxes) {
    const std::vector<AxisCase> cases = {
        {"nothing", {}, 0, 0},
        {"W", {SDL_SCANCODE_W}, 0, 1},
        {"up arrow", {SDL_SCANCODE_UP}, 0, 1},
        {"S", {SDL_SCANCODE_S}, 0, -1},
        {"down arrow", {SDL_SCANCODE_DOWN}, 0, -1},
        {"A", {SDL_SCANCODE_A}, -1, 0},
        {"left arrow", {SDL_SCANCODE_LEFT}, -1, 0},
        {"D", {SDL_SCANCODE_D}, 1, 0},
        {"right arrow", {SDL_SCANCODE_RIGHT}, 1, 0},
        {"W and D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, 1, 1},
        {"W and the up arrow count once", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, 1},
        {"up and down cancel", {SDL_SCANCODE_UP, SDL_SCANCODE_S}, 0, 0},
        {"A and right cancel", {SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, 0},
        {"other keys do nothing", {SDL_SCANCODE_Q, SDL_SCANCODE_SPACE}, 0, 0},
    };
    // A fresh mapper and input per case keep the keys held in one case from leaking into the next.
    for (const auto& c : cases) {
        Mapper mapper;
        Input input;
        for (auto code : c.held)
            mapper.handle(key(code, true));
        mapper.apply(input);
        EXPECT_EQ(input.axis("Horizontal"), c.horizontal) << c.what;
        EXPECT_EQ(input.axis("Vertical"), c.vertical) << c.what;
    }
}

// The key-up flagged as a repeat must leave W held, so the axis stays at 1; the same event without
// the flag brings it to 0.
TEST(InputMapper, ReleasedKeysStopTheAxisAndRepeatsAreIgnored) {
    Mapper mapper;
    Input input;
    mapper.handle(key(SDL_SCANCODE_W, true));
    SDL_Event repeat = key(SDL_SCANCODE_W, false);
    repeat.key.repeat = 1; // a repeat is never a release
    mapper.handle(repeat);
    mapper.apply(input);
    EXPECT_EQ(input.axis("Vertical"), 1);
    mapper.handle(key(SDL_SCANCODE_W, false));
    mapper.apply(input);
    EXPECT_EQ(input.axis("Vertical"), 0);
}

// Both events arrive before the first apply. The press must still be seen in that frame, and the
// release is held back until the apply after endFrame.
TEST(InputMapper, AKeyTappedBetweenTwoFramesIsPressedForOneFrame) {
    Mapper mapper;
    Input input;
    mapper.handle(key(SDL_SCANCODE_C, true));
    mapper.handle(key(SDL_SCANCODE_C, false));
    mapper.apply(input);
    EXPECT_TRUE(input.keyDown(engine::Key::C)) << "a quick tap on a slow frame";
    input.endFrame();
    mapper.apply(input);
    EXPECT_FALSE(input.key(engine::Key::C)) << "and released at the next";
}

TEST(InputMapper, GameKeysAndMouseButtons) {
    Mapper mapper;
    Input input;
    mapper.handle(key(SDL_SCANCODE_1, true));
    mapper.handle(key(SDL_SCANCODE_LSHIFT, true));
    mapper.handle(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
    mapper.apply(input);
    EXPECT_TRUE(input.keyDown(engine::Key::Alpha1));
    EXPECT_FALSE(input.key(engine::Key::Alpha2));
    EXPECT_TRUE(input.key(engine::Key::LeftShift));
    EXPECT_TRUE(input.mouseButton(engine::MouseButton::Right));
    EXPECT_FALSE(input.mouseButton(engine::MouseButton::Left));
    // Ends the frame in which 1 went down. The key is not released, so the next apply must report
    // only 2 as newly pressed.
    input.endFrame();
    mapper.handle(key(SDL_SCANCODE_2, true));
    mapper.apply(input);
    EXPECT_FALSE(input.keyDown(engine::Key::Alpha1)) << "held, not pressed again";
    EXPECT_TRUE(input.keyDown(engine::Key::Alpha2));
}

// Two wheel events of one notch each before a single apply must read 2, and the next frame must
// read 0 since the wheel has no held state. The shoulder button does stay held until its own
// release event.
TEST(InputMapper, ViewAndSlowTaxiKeysShoulderButtonsAndTheWheel) {
    Mapper mapper;
    Input input;
    mapper.handle(key(SDL_SCANCODE_C, true));
    mapper.handle(key(SDL_SCANCODE_RSHIFT, true));
    SDL_Event shoulder{};
    shoulder.type = SDL_CONTROLLERBUTTONDOWN;
    shoulder.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    mapper.handle(shoulder);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    mapper.handle(wheel);
    mapper.handle(wheel);
    mapper.apply(input);
    EXPECT_TRUE(input.keyDown(engine::Key::C));
    EXPECT_TRUE(input.key(engine::Key::RightShift));
    EXPECT_TRUE(input.key(engine::Key::JoystickLeftShoulder));
    EXPECT_FALSE(input.key(engine::Key::JoystickRightShoulder));
    EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), 2.0f) << "notches of one frame add up";
    input.endFrame();
    // Only the type changes; the event still names the left shoulder button.
    shoulder.type = SDL_CONTROLLERBUTTONUP;
    mapper.handle(shoulder);
    mapper.apply(input);
    EXPECT_FALSE(input.key(engine::Key::JoystickLeftShoulder));
    EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0) << "a frame without a notch reads 0";
}

// Horizontal: (30 + 20) / 10 = 5. Vertical: SDL's -10 is a move upwards, so the sign flips and the
// result is 10 / 10 = 1.
TEST(InputMapper, MouseMotionIsATenthOfAPixelPerFrameWithUpPositive) {
    Mapper mapper;
    Input input;
    mapper.handle(mouseMotion(100, 100, 30, 0));
    mapper.handle(mouseMotion(120, 90, 20, -10)); // motions of one frame add up
    mapper.apply(input);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 1.0f);
    input.endFrame();
    mapper.apply(input);
    EXPECT_EQ(input.axis("Mouse X"), 0) << "a frame without motion reads 0";
}

// Follows one press through Began, Stationary, Moved and Ended, one phase per frame, so each step
// needs its own apply and endFrame. With a height of 720, a press 20 from the top lies at 720 - 20
// = 700. No call to setMouseIsTouch is made, so this also pins down that the mouse acts as a touch
// by default.
TEST(InputMapper, TheMouseIsOneTouchWithTheOriginBottomLeft) {
    Mapper mapper;
    mapper.setScreen({1280, 720}, 1);
    Input input;
    mapper.handle(mouseButton(true, 100, 20));
    mapper.apply(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(100, 700));
    input.endFrame();

    mapper.apply(input);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    input.endFrame();

    mapper.handle(mouseMotion(110, 40, 10, 20));
    mapper.apply(input);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The mouse went 20 down in SDL's terms, which is -20 with y pointing up.
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(10, -20));
    input.endFrame();

    // The touch is still listed in the frame of its release, as Ended, and is gone only after the
    // following apply.
    mapper.handle(mouseButton(false, 110, 40));
    mapper.apply(input);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    input.endFrame();
    mapper.apply(input);
    EXPECT_EQ(input.touchCount(), 0);
}

// The event is in window units and the screen in drawable pixels: x is 100 * 2 = 200, and y is
// 1440 - 20 * 2 = 1400. Scaling must come before the flip.
TEST(InputMapper, HighDpiScalesMouseToDrawablePixels) {
    Mapper mapper;
    mapper.setScreen({2560, 1440}, 2);
    Input input;
    mapper.handle(mouseButton(true, 100, 20));
    mapper.apply(input);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, Vec2(200, 1400));
}

// Each pass has exactly one reason for no touch: first the mouse does not count as a touch and the
// press is off the interface, then it does count but the press is on the interface. This drives
// the shared mapper directly, since the flag for an interface press is an argument there.
TEST(InputMapper, NoMouseTouchWithATouchScreenOrOnTheInterface) {
    for (bool touchScreen : {true, false}) {
        engine::InputMapper mapper;
        mapper.setMouseIsTouch(!touchScreen);
        Input input;
        // without a touch screen: a press on a button
        mapper.mouseButton(engine::MouseButton::Left, true, {100, 700}, !touchScreen);
        mapper.apply(input);
        EXPECT_EQ(input.touchCount(), 0) << (touchScreen ? "touch screen" : "interface press");
        EXPECT_TRUE(input.mouseButton(engine::MouseButton::Left)) << "the button itself still counts";
    }
}

TEST(InputMapper, FingersAreTouchesWithTheirOwnIds) {
    Mapper mapper;
    mapper.setScreen({1000, 500}, 1);
    // With a touch screen the mouse must not add a touch of its own beside the fingers.
    mapper.setMouseIsTouch(false);
    Input input;
    mapper.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.2f));
    mapper.handle(finger(SDL_FINGERDOWN, 99, 0.75f, 0.8f));
    mapper.apply(input);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    // Fractions scale by the 1000 x 500 screen and y flips: 0.25 * 1000 = 250 and (1 - 0.2) * 500
    // = 400.
    expectNear(input.touch(0).position, {250, 400});
    expectNear(input.touch(1).position, {750, 100});
    input.endFrame();

    mapper.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.2f));
    mapper.handle(finger(SDL_FINGERMOTION, 99, 0.8f, 0.7f, 0.05f, -0.1f));
    mapper.apply(input);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
    // 0.05 * 1000 = 50 to the right, and -0.1 upwards in SDL's terms becomes +0.1 * 500 = 50.
    expectNear(input.touch(1).deltaPosition, {50, 50});
    input.endFrame();

    mapper.handle(finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)); // takes the free id 0
    mapper.apply(input);
    // Finger 99 sent no event in this frame but is still down, so it counts and comes first. The
    // new finger is therefore at index 1 with id 0: an index is not an id.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(1).fingerId, 0);
}

// Reads the stick without an apply, so the events alone must update it. 3000 of 32767 is about
// 0.09 and must give 0. For -32768 the plain quotient is about -1.00003, which the tolerance of
// 1e-4 accepts, so this case does not tell whether the value is clamped.
TEST(InputMapper, ControllerStickHasADeadZoneAndUpIsPositive) {
    struct Case {
        int16_t x, y;
        Vec2 expected;
    };
    const std::vector<Case> cases = {
        {0, 0, {0, 0}},       {3000, -3000, {0, 0}}, // inside the dead zone
        {32767, 0, {1, 0}},                          // full right
        {0, -32767, {0, 1}},                         // SDL's up is negative
        {-32768, 0, {-1, 0}},
    };
    for (const auto& c : cases) {
        Mapper mapper;
        mapper.handle(stick(SDL_CONTROLLER_AXIS_LEFTX, c.x));
        mapper.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, c.y));
        EXPECT_NEAR(mapper.leftStick().x, c.expected.x, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(mapper.leftStick().y, c.expected.y, 1e-4) << c.x << "," << c.y;
    }
}

} // namespace
