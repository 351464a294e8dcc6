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

union SDL_Event;

namespace engine {

class Button;
struct UiElement;
struct UiLayout;

class UiPointer {
public:
    // Drawable size in pixels and drawable pixels per window unit, for SDL's coordinates.
    void setScreen(Vec2 drawablePixels, float pixelRatio);
    // Takes one event against the layout last drawn. True when the event belongs to the interface
    // (its pointer is on a button or the joystick), so it is no touch for the game.
    bool handle(const SDL_Event& event, const UiLayout& layout);
    // Before each frame: hover and press flags of the buttons, the joysticks' values.
    void apply(const UiLayout& layout, Vec2 controllerStick);

private:
    struct Capture {
        int64_t pointer;
        Ref<GameObject> target; // the button's or the joystick's object
        bool joystick;
        Vec2 position; // drawable pixels, origin bottom left
    };

    bool press(int64_t pointer, Vec2 position, const UiLayout& layout);
    bool move(int64_t pointer, Vec2 position);
    bool release(int64_t pointer, Vec2 position, const UiLayout& layout);
    void moveFocus(Vec2 direction, const UiLayout& layout);
    void clickFocused(const UiLayout& layout);
    Capture* captured(int64_t pointer);
    Vec2 mousePixels(int x, int y) const;
    Vec2 fingerPixels(float x, float y) const;

    std::vector<Capture> captures_;
    Vec2 mouse_{-1, -1};
    bool mouseInside_ = false;
    Ref<GameObject> focus_;
    Vec2 screen_{1280, 720};
    float pixelRatio_ = 1;
};

// The element that a press at `position` lands on: a button or joystick (or an element inside one),
// or null when the press belongs to the game. Exposed for tests.
const UiElement* interfaceTarget(const UiLayout& layout, Vec2 position);

} // namespace engine
