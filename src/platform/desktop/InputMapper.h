// Turns SDL events into what the game reads through engine::Input: arrows and WASD as the
// "Horizontal" and "Vertical" axes (-1, 0 or 1), mouse motion as "Mouse X" and "Mouse Y"
// (window pixels x 0.1 per frame, up and right positive), the wheel as "Mouse ScrollWheel"
// (notches per frame, away from the player positive), the keys, mouse buttons and controller
// shoulder buttons the game asks for, and touches in drawable pixels with the origin at the bottom left.
// Without a touch screen the left mouse button is a single touch, so the touch camera works with a mouse. A
// game controller's left stick is kept for the on-screen joystick.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputMapper {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kStickDeadZone = 0.15f;

    InputMapper() = default;
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;
    ~InputMapper();

    // Drawable size in pixels and drawable pixels per window unit (2 on a doubled high-DPI screen).
    void setScreen(Vec2 drawablePixels, float pixelRatio);
    // Whether the left mouse button acts as a touch (no touch screen present).
    void setMouseIsTouch(bool on) { mouseIsTouch_ = on; }

    // One event. `forInterface`: the pointer of this event is busy with a button or the on-screen
    // joystick, so it makes no touch for the game (keys and buttons still count).
    void handle(const SDL_Event& event, bool forInterface = false);
    // Writes the state of this frame into `input`, before the frame runs.
    void apply(Input& input);

    // The controller's left stick, dead zone removed, up positive; (0, 0) without a controller.
    Vec2 leftStick() const { return stick_; }
    // Mouse position in drawable pixels, origin bottom left.
    Vec2 mousePosition() const { return mouse_; }

private:
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::JoystickRightShoulder) + 1;
    void keyChanged(int scancode, bool down);
    void touchBegan(int64_t finger, Vec2 position);
    void touchMoved(int64_t finger, Vec2 position, Vec2 delta);
    void touchEnded(int64_t finger, Vec2 position);
    Touch* findTouch(int64_t finger);
    void controllerAxis(int axis, int16_t value);
    Vec2 fingerPixels(float x, float y) const;
    Vec2 mousePixels(int x, int y) const;

    struct TrackedTouch {
        int64_t finger;
        Touch touch;
    };

    std::array<bool, kKeyCount> held_{};
    std::array<bool, 3> buttons_{};
    Vec2 mouseMotion_{0, 0};
    float wheel_ = 0;
    Vec2 mouse_{0, 0};
    Vec2 rawStick_{0, 0};
    Vec2 stick_{0, 0};
    std::vector<TrackedTouch> touches_;
    bool mouseIsTouch_ = true;
    Vec2 screen_{1280, 720};
    float pixelRatio_ = 1;
    std::map<int32_t, _SDL_GameController*> controllers_;
};

// The pseudo finger id of the mouse acting as a touch.
inline constexpr int64_t kMouseFinger = -1;

} // namespace engine
