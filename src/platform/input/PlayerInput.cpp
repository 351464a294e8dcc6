/*
 * Sends mouse and finger events to the canvas pointer and then to the mapper, handing the
 * pointer's answer to a press along so the mapper can tell the interface's presses from the
 * game's.
 */
#include "platform/input/PlayerInput.h"

namespace engine {

void PlayerInput::mouseMoved(Vec2 position, Vec2 motion) {
    pointer_.mouseAt(position);
    pointer_.move(kMouseFinger, position);
    mapper_.mouseMoved(position, motion);
}

void PlayerInput::mouseButton(MouseButton button, bool down, Vec2 position, const UiLayout& layout) {
    bool forInterface = false;
    // Other buttons never reach the canvas, so for them forInterface stays false.
    if (button == MouseButton::Left)
        forInterface = down ? pointer_.press(kMouseFinger, position, layout)
                            : pointer_.release(kMouseFinger, position, layout);
    mapper_.mouseButton(button, down, position, forInterface);
}

void PlayerInput::fingerDown(int64_t finger, Vec2 position, const UiLayout& layout) {
    mapper_.fingerDown(finger, position, pointer_.press(finger, position, layout));
}

void PlayerInput::fingerMoved(int64_t finger, Vec2 position) {
    pointer_.move(finger, position);
    mapper_.fingerMoved(finger, position);
}

void PlayerInput::fingerUp(int64_t finger, Vec2 position, const UiLayout& layout) {
    // The answer is dropped: the mapper hears of the lift even when the interface held the finger.
    pointer_.release(finger, position, layout);
    mapper_.fingerUp(finger, position);
}

void PlayerInput::apply(Input& input, const UiLayout& layout) {
    pointer_.apply(layout, mapper_.leftStick());
    mapper_.apply(input);
}

} // namespace engine
