// The pointer side of the canvas: mouse, fingers and a game controller acting on buttons and
// the on-screen joystick. A press on a button (or on anything inside it) captures that pointer:
// the button shows pressed while the pointer stays on it and clicks when it lifts there. A press
// on a joystick drags its knob until it lifts. Presses elsewhere belong to the game (touches).
// A visible picture on top keeps presses from reaching buttons below it. The controller's
// D-pad moves a focus between buttons and its A button clicks the focused (or hovered) one; its
// left stick moves the joystick whenever no finger holds it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Button;
struct UiElement;
struct UiLayout;

class UiPointer {
public:
    // The controller's buttons the interface answers.
    enum class ControllerButton { A, Up, Down, Left, Right };

    // Drawable size in pixels (the focus moves between buttons on the screen only).
    void setScreen(Vec2 drawablePixels) { screen_ = drawablePixels; }

    // The events, against the layout last drawn; positions in drawable pixels, origin bottom left.
    // Presses, moves and releases answer whether the pointer belongs to the interface (a button or
    // the joystick holds it), so it is no touch for the game. The mouse is pointer kMouseFinger.
    bool press(int64_t pointer, Vec2 position, const UiLayout& layout);
    bool move(int64_t pointer, Vec2 position);
    bool release(int64_t pointer, Vec2 position, const UiLayout& layout);
    void mouseAt(Vec2 position);
    void mouseLeft() { mouseInside_ = false; }
    void controllerButton(ControllerButton button, const UiLayout& layout);

    // Before each frame: hover and press flags of the buttons, the joysticks' values.
    void apply(const UiLayout& layout, Vec2 controllerStick);

private:
    struct Capture {
        int64_t pointer;
        Ref<GameObject> target; // the button's or the joystick's object
        bool joystick;
        Vec2 position; // drawable pixels, origin bottom left
    };

    void moveFocus(Vec2 direction, const UiLayout& layout);
    void clickFocused(const UiLayout& layout);
    Capture* captured(int64_t pointer);

    std::vector<Capture> captures_;
    Vec2 mouse_{-1, -1};
    bool mouseInside_ = false;
    Ref<GameObject> focus_;
    Vec2 screen_{1280, 720};
};

// The element that a press at `position` lands on: a button or joystick (or an element inside one),
// or null when the press belongs to the game. Exposed for tests.
const UiElement* interfaceTarget(const UiLayout& layout, Vec2 position);

} // namespace engine
