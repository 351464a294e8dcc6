// The player's devices as both the game and the canvas see them, for the platforms' event
// translations (desktop/SdlInput, web/PageInput): every pointer event goes to the canvas pointer
// first, and a pointer it takes (a button, the joystick) makes no touch for the game; keys, the
// wheel and the stick go to the game. Positions are drawable pixels, origin bottom left.
#pragma once

#include "engine/core/Math.h"
#include "platform/input/InputMapper.h"
#include "platform/input/UiPointer.h"

#include <cstdint>

namespace engine {

class Input;
struct UiLayout;

class PlayerInput {
public:
    void setScreen(Vec2 drawablePixels) { pointer_.setScreen(drawablePixels); }
    void setMouseIsTouch(bool on) { mapper_.setMouseIsTouch(on); }

    void key(Key key, bool down) { mapper_.key(key, down); }
    void wheel(float notches) { mapper_.wheel(notches); }
    // The controller's left stick as read, each axis -1..1, up positive; (0, 0) when it goes away.
    void stick(Vec2 raw) { mapper_.stick(raw); }
    void controllerButton(UiPointer::ControllerButton button, const UiLayout& layout) {
        pointer_.controllerButton(button, layout);
    }

    // `motion` in window units, right and up positive.
    void mouseMoved(Vec2 position, Vec2 motion);
    void mouseButton(MouseButton button, bool down, Vec2 position, const UiLayout& layout);
    void mouseLeft() { pointer_.mouseLeft(); }
    void fingerDown(int64_t finger, Vec2 position, const UiLayout& layout);
    void fingerMoved(int64_t finger, Vec2 position);
    void fingerUp(int64_t finger, Vec2 position, const UiLayout& layout);

    // Before the frame: the canvas's buttons and joysticks, then what the game reads.
    void apply(Input& input, const UiLayout& layout);

    const InputMapper& mapper() const { return mapper_; }

private:
    InputMapper mapper_;
    UiPointer pointer_;
};

} // namespace engine
