// What the game reads through engine::Input, made from the player's devices as every platform
// reports them (desktop/SdlInput, web/PageInput translate their events into these calls): arrows
// and WASD as the "Horizontal" and "Vertical" axes (-1, 0 or 1), mouse motion as "Mouse X" and
// "Mouse Y" (window units x 0.1 per frame, up and right positive), the wheel as "Mouse
// ScrollWheel" (notches per frame, away from the player positive), the keys, mouse buttons and
// controller shoulder buttons the game asks for, and touches in drawable pixels with the origin at
// the bottom left. Without a touch screen the left mouse button is a single touch, so the touch
// camera works with a mouse. A game controller's left stick is kept for the on-screen joystick.
// Positions given to it are drawable pixels, origin bottom left.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class InputMapper {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kStickDeadZone = 0.15f;

    // Whether the left mouse button acts as a touch (no touch screen present).
    void setMouseIsTouch(bool on) { mouseIsTouch_ = on; }

    // The events. `forInterface`: the pointer is busy with a button or the on-screen joystick,
    // so it makes no touch for the game (the key or button itself still counts).
    void key(Key key, bool down);
    // `motion` in window units, right and up positive.
    void mouseMoved(Vec2 position, Vec2 motion);
    void mouseButton(MouseButton button, bool down, Vec2 position, bool forInterface = false);
    void wheel(float notches);
    void fingerDown(int64_t finger, Vec2 position, bool forInterface = false);
    void fingerMoved(int64_t finger, Vec2 position);
    void fingerUp(int64_t finger, Vec2 position);
    // The controller's left stick as read, each axis -1..1, up positive; (0, 0) when it goes away.
    void stick(Vec2 raw);

    // Writes the state of this frame into `input`, before the frame runs.
    void apply(Input& input);

    // The controller's left stick, dead zone removed, up positive; (0, 0) without a controller.
    Vec2 leftStick() const { return stick_; }
    // Mouse position in drawable pixels, origin bottom left.
    Vec2 mousePosition() const { return mouse_; }

private:
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::JoystickStart) + 1;
    void touchBegan(int64_t finger, Vec2 position);
    void touchMoved(int64_t finger, Vec2 position);
    void touchEnded(int64_t finger, Vec2 position);
    Touch* findTouch(int64_t finger);

    struct TrackedTouch {
        int64_t finger;
        Touch touch;
    };

    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> pressed_{}; // went down since the last apply, held or not
    std::array<bool, 3> buttons_{};
    Vec2 mouseMotion_{0, 0};
    float wheel_ = 0;
    Vec2 mouse_{0, 0};
    Vec2 stick_{0, 0};
    std::vector<TrackedTouch> touches_;
    bool mouseIsTouch_ = true;
};

// The pseudo finger id of the mouse acting as a touch.
inline constexpr int64_t kMouseFinger = -1;

} // namespace engine
