// SDL's events for the shared input (platform/input): scancodes as keys, window coordinates and
// touch-screen fingers as drawable pixels with the origin at the bottom left, game controllers
// opened as they come. Each pointer event goes to the canvas pointer first; a pointer it takes
// (a button, the joystick) makes no touch for the game.
#pragma once

#include "engine/core/Math.h"
#include "platform/input/InputMapper.h"
#include "platform/input/UiPointer.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;
struct UiLayout;

class SdlInput {
public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // Drawable size in pixels and drawable pixels per window unit (2 on a doubled high-DPI screen).
    void setScreen(Vec2 drawablePixels, float pixelRatio);
    // Whether the left mouse button acts as a touch (no touch screen present).
    void setMouseIsTouch(bool on) { mapper_.setMouseIsTouch(on); }

    // One event, against the layout last drawn.
    void handle(const SDL_Event& event, const UiLayout& layout);
    // Before the frame: the canvas's buttons and joysticks, then what the game reads.
    void apply(Input& input, const UiLayout& layout);

    InputMapper& mapper() { return mapper_; }
    UiPointer& pointer() { return pointer_; }

private:
    void pointerEvent(const SDL_Event& event, const UiLayout& layout);
    void controllerEvent(const SDL_Event& event, const UiLayout& layout);
    Vec2 mousePixels(int x, int y) const;
    Vec2 fingerPixels(float x, float y) const;

    InputMapper mapper_;
    UiPointer pointer_;
    Vec2 screen_{1280, 720};
    float pixelRatio_ = 1;
    Vec2 rawStick_{0, 0};
    std::map<int32_t, _SDL_GameController*> controllers_;
};

} // namespace engine
