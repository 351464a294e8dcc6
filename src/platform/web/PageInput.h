// The page's events for the shared input (platform/input/PlayerInput), so the page plays as the
// window does:
// keys by their place on the keyboard (KeyboardEvent.code, as the desktop's scancodes), the mouse
// on the canvas as the mouse (and one touch), fingers on the canvas as touches, and a gamepad of
// the standard layout (left stick, A, D-pad, shoulders) read once a frame. Positions arrive in CSS
// pixels from the top left of the canvas, which covers the page from its top left corner; they
// become drawable pixels with the origin at the bottom left. What the game takes, the page does
// not do as well: no scrolling, zooming or context menu.
#pragma once

#include "engine/core/Math.h"
#include "platform/input/PlayerInput.h"

#include <array>

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenTouchEvent;

namespace engine {

class Canvas;
struct UiLayout;

class PageInput {
public:
    // Listens to the page from now on; events go against `layout`, the one last drawn.
    PageInput(const Canvas& canvas, const UiLayout& layout);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Before the frame: the gamepad, the canvas's buttons and joysticks, then what the game reads.
    void apply(Input& input);

private:
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    void readGamepad();
    Vec2 pixels(long cssX, long cssY) const;

    const Canvas& canvas_;
    const UiLayout& layout_;
    PlayerInput input_;
    std::array<bool, 16> padButtons_{};
    bool padSeen_ = false;
    bool gameReadsTab_ = false; // in the frame before
};

} // namespace engine
