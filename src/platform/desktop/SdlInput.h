// SDL's events for the shared input (platform/input/PlayerInput): scancodes as keys, window
// coordinates and touch-screen fingers as drawable pixels with the origin at the bottom left,
// game controllers opened as they come.
#pragma once

#include "engine/core/Math.h"
#include "platform/input/PlayerInput.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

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
    void setMouseIsTouch(bool on) { input_.setMouseIsTouch(on); }

    // One event, against the layout last drawn.
    void handle(const SDL_Event& event, const UiLayout& layout);
    // Before the frame: the canvas's buttons and joysticks, then what the game reads.
    void apply(Input& input, const UiLayout& layout) { input_.apply(input, layout); }

    const InputMapper& mapper() const { return input_.mapper(); }

private:
    void pointerEvent(const SDL_Event& event, const UiLayout& layout);
    void controllerEvent(const SDL_Event& event, const UiLayout& layout);
    Vec2 mousePixels(int x, int y) const;
    Vec2 fingerPixels(float x, float y) const;

    PlayerInput input_;
    Vec2 screen_{1280, 720};
    float pixelRatio_ = 1;
    Vec2 rawStick_{0, 0};
    std::map<int32_t, _SDL_GameController*> controllers_;
};

} // namespace engine
