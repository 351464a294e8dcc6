#include "platform/web/PageInput.h"

#include "platform/web/Canvas.h"

#include <cstring>
#include <emscripten/html5.h>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

namespace {

constexpr std::pair<std::string_view, Key> kKeys[] = {
    {"Digit1", Key::Alpha1},
    {"Digit2", Key::Alpha2},
    {"ShiftLeft", Key::LeftShift},
    {"ShiftRight", Key::RightShift},
    {"Escape", Key::Escape},
    {"Space", Key::Space},
    {"Enter", Key::Return},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"KeyW", Key::W},
    {"KeyA", Key::A},
    {"KeyS", Key::S},
    {"KeyD", Key::D},
    {"KeyM", Key::M},
    {"Tab", Key::Tab},
    {"KeyC", Key::C},
    {"KeyP", Key::P},
};

// The buttons of the standard gamepad layout the game answers.
enum PadButton {
    kPadA = 0,
    kPadLeftShoulder = 4,
    kPadRightShoulder = 5,
    kPadStart = 9,
    kPadUp = 12,
    kPadDown = 13,
    kPadLeft = 14,
    kPadRight = 15
};

constexpr std::pair<int, UiPointer::ControllerButton> kPadInterface[] = {
    {kPadA, UiPointer::ControllerButton::A},         {kPadUp, UiPointer::ControllerButton::Up},
    {kPadDown, UiPointer::ControllerButton::Down},   {kPadLeft, UiPointer::ControllerButton::Left},
    {kPadRight, UiPointer::ControllerButton::Right},
};

// DOM wheel deltas: pixels (about 100 a notch), lines (3 a notch) or pages.
constexpr double kPixelsPerNotch = 100, kLinesPerNotch = 3;

std::optional<MouseButton> mouseButtonOf(unsigned short domButton) {
    switch (domButton) {
    case 0:
        return MouseButton::Left;
    case 1:
        return MouseButton::Middle;
    case 2:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

} // namespace

PageInput::PageInput(const Canvas& canvas, const UiLayout& layout) : canvas_(canvas), layout_(layout) {
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, onKey);
    // a press begins on the canvas; moves and releases count wherever the mouse is by then
    emscripten_set_mousedown_callback(Canvas::kSelector, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(Canvas::kSelector, this, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(Canvas::kSelector, this, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(Canvas::kSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(Canvas::kSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(Canvas::kSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(Canvas::kSelector, this, EM_TRUE, onTouch);
    input_.setMouseIsTouch(true); // fingers never arrive as mouse events: their default is prevented
}

PageInput::~PageInput() {
    emscripten_html5_remove_all_event_listeners();
}

Vec2 PageInput::pixels(long cssX, long cssY) const {
    const float ratio = canvas_.pixelRatio();
    return {static_cast<float>(cssX) * ratio, canvas_.drawableSize().y - static_cast<float>(cssY) * ratio};
}

int PageInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<PageInput*>(self);
    for (auto [code, key] : kKeys)
        if (code == event->code) {
            if (!event->repeat)
                input.input_.key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
            return EM_TRUE; // the game's key: no scrolling, no focus moving on
        }
    return EM_FALSE;
}

int PageInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<PageInput*>(self);
    const Vec2 at = input.pixels(event->clientX, event->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        input.input_.mouseMoved(
            at, {static_cast<float>(event->movementX), static_cast<float>(-event->movementY)});
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        input.input_.mouseLeft();
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (const auto button = mouseButtonOf(event->button))
            input.input_.mouseButton(*button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, at, input.layout_);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE; // no text selection by a drag
    default:
        return EM_FALSE;
    }
}

int PageInput::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& input = *static_cast<PageInput*>(self);
    double perNotch = 1;
    if (event->deltaMode == DOM_DELTA_PIXEL)
        perNotch = kPixelsPerNotch;
    else if (event->deltaMode == DOM_DELTA_LINE)
        perNotch = kLinesPerNotch;
    input.input_.wheel(static_cast<float>(-event->deltaY / perNotch)); // the page's down is toward the player
    return EM_TRUE;
}

int PageInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<PageInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged)
            continue;
        const Vec2 at = input.pixels(t.targetX, t.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            input.input_.fingerDown(t.identifier, at, input.layout_);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            input.input_.fingerMoved(t.identifier, at);
            break;
        default: // the end of a touch, or the browser taking it away
            input.input_.fingerUp(t.identifier, at, input.layout_);
            break;
        }
    }
    return EM_TRUE;
}

void PageInput::readGamepad() {
    EmscriptenGamepadEvent pad;
    bool found = false;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS)
        for (int i = 0; i < emscripten_get_num_gamepads() && !found; ++i)
            found = emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected &&
                    std::strcmp(pad.mapping, "standard") == 0 && pad.numAxes >= 2;
    if (!found) {
        if (padSeen_) { // it went away: nothing stays held
            input_.stick({0, 0});
            input_.key(Key::JoystickLeftShoulder, false);
            input_.key(Key::JoystickRightShoulder, false);
            input_.key(Key::JoystickStart, false);
            padButtons_ = {};
        }
        padSeen_ = false;
        return;
    }
    padSeen_ = true;
    // the gamepad's down is positive, the game's up
    input_.stick({static_cast<float>(pad.axis[0]), static_cast<float>(-pad.axis[1])});
    std::array<bool, 16> now{};
    for (int b = 0; b < static_cast<int>(now.size()) && b < pad.numButtons; ++b)
        now[static_cast<size_t>(b)] = pad.digitalButton[b];
    input_.key(Key::JoystickLeftShoulder, now[kPadLeftShoulder]);
    input_.key(Key::JoystickRightShoulder, now[kPadRightShoulder]);
    input_.key(Key::JoystickStart, now[kPadStart]);
    for (auto [b, button] : kPadInterface)
        if (now[static_cast<size_t>(b)] && !padButtons_[static_cast<size_t>(b)])
            input_.controllerButton(button, layout_);
    padButtons_ = now;
}

void PageInput::apply(Input& input) {
    input_.setScreen(canvas_.drawableSize());
    readGamepad();
    input_.apply(input, layout_);
}

} // namespace engine
