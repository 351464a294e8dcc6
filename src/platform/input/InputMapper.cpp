/*
 * Device events arrive in any number between frames and are gathered here as held states, summed
 * motion and a list of touches. Once a frame, apply copies them into the engine's input and then
 * resets what belongs to that frame alone, so a second call would report no motion. The mouse can
 * feed the same touch list as real fingers, under a finger id of its own.
 */
#include "platform/input/InputMapper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Radial dead zone, rescaled so that the edge of the dead zone reads 0 and full deflection 1.
Vec2 withoutDeadZone(Vec2 raw) {
    const float length = glm::length(raw);
    if (length <= InputMapper::kStickDeadZone)
        return {0, 0};
    // A stick at (0.575, 0) reads (0.5, 0), since 0.425 / 0.85 = 0.5. The limit of 1 matters on
    // diagonals, where (1, 1) has length 1.41.
    const float scaled =
        std::min(1.0f, (length - InputMapper::kStickDeadZone) / (1 - InputMapper::kStickDeadZone));
    return raw / length * scaled;
}

} // namespace

void InputMapper::key(Key key, bool down) {
    held_[static_cast<size_t>(key)] = down;
    // A release leaves this flag set, so a press and release between two frames still reaches the
    // game.
    pressed_[static_cast<size_t>(key)] |= down;
}

void InputMapper::mouseMoved(Vec2 position, Vec2 motion) {
    mouseMotion_ += motion;
    mouse_ = position;
    if (mouseIsTouch_ && buttons_[0])
        touchMoved(kMouseFinger, position);
}

void InputMapper::mouseButton(MouseButton button, bool down, Vec2 position, bool forInterface) {
    buttons_[static_cast<size_t>(button)] = down;
    mouse_ = position;
    if (button != MouseButton::Left)
        return;
    // The release is not tied to the conditions of the press, so a touch that began over the game
    // also ends over a button. Without a touch it does nothing.
    if (down && mouseIsTouch_ && !forInterface)
        touchBegan(kMouseFinger, position);
    else if (!down)
        touchEnded(kMouseFinger, position);
}

void InputMapper::wheel(float notches) {
    wheel_ += notches;
}

// A finger taken by the interface is never tracked, so its later moves and lift find no touch and
// are ignored.
void InputMapper::fingerDown(int64_t finger, Vec2 position, bool forInterface) {
    if (!forInterface)
        touchBegan(finger, position);
}

void InputMapper::fingerMoved(int64_t finger, Vec2 position) {
    touchMoved(finger, position);
}

void InputMapper::fingerUp(int64_t finger, Vec2 position) {
    touchEnded(finger, position);
}

void InputMapper::stick(Vec2 raw) {
    stick_ = withoutDeadZone({std::clamp(raw.x, -1.0f, 1.0f), std::clamp(raw.y, -1.0f, 1.0f)});
}

Touch* InputMapper::findTouch(int64_t finger) {
    // Ended touches stay listed until the next apply but are passed over here, so the same finger
    // can land again within the frame as a new touch.
    for (auto& t : touches_)
        if (t.finger == finger && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t.touch;
    return nullptr;
}

void InputMapper::touchBegan(int64_t finger, Vec2 position) {
    if (findTouch(finger))
        return;
    // With ids 0 and 2 taken, the next finger gets 1. A touch that ended this frame still holds
    // its id.
    int id = 0; // the smallest id no finger holds
    while (std::any_of(touches_.begin(), touches_.end(),
                       [&](const TrackedTouch& t) { return t.touch.fingerId == id; }))
        ++id;
    touches_.push_back({finger, Touch{id, position, {0, 0}, TouchPhase::Began}});
}

void InputMapper::touchMoved(int64_t finger, Vec2 position) {
    Touch* t = findTouch(finger);
    if (!t)
        return;
    // Several moves in one frame add up: from x = 10 to 14 to 20 gives a delta of 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that is still Began keeps that phase when it moves, so the game does not miss its
    // start.
    if (t->phase == TouchPhase::Stationary)
        t->phase = TouchPhase::Moved;
}

void InputMapper::touchEnded(int64_t finger, Vec2 position) {
    Touch* t = findTouch(finger);
    if (!t)
        return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void InputMapper::apply(Input& input) {
    auto held = [&](Key k) { return held_[static_cast<size_t>(k)]; };
    // a tap shorter than a frame is down for this frame, and up at the next
    for (size_t k = 0; k < kKeyCount; ++k)
        input.setKey(static_cast<Key>(k), held_[k] || pressed_[k]);
    pressed_ = {};
    // Opposite keys cancel to 0, and two keys for the same direction count once.
    const float horizontal = float(held(Key::Right) || held(Key::D)) - float(held(Key::Left) || held(Key::A));
    const float vertical = float(held(Key::Up) || held(Key::W)) - float(held(Key::Down) || held(Key::S));
    input.setAxis("Horizontal", horizontal);
    input.setAxis("Vertical", vertical);
    input.setAxis("Mouse X", mouseMotion_.x * kMouseAxisPerPixel);
    input.setAxis("Mouse Y", mouseMotion_.y * kMouseAxisPerPixel);
    mouseMotion_ = {0, 0};
    input.setAxis("Mouse ScrollWheel", wheel_);
    wheel_ = 0;
    for (int b = 0; b < 3; ++b)
        input.setMouseButton(static_cast<MouseButton>(b), buttons_[static_cast<size_t>(b)]);
    input.setMousePosition(mouse_);

    // Copied before the phases are reset below, so the game gets this frame's phases and deltas.
    std::vector<Touch> touches;
    for (auto& t : touches_)
        touches.push_back(t.touch);
    input.setTouches(std::move(touches));
    // as the engine does at the end of the frame: lifted fingers go, the rest stand still
    std::erase_if(touches_, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {0, 0};
    }
}

} // namespace engine
