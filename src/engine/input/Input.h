// What the player does, as the game components read it: named axes ("Horizontal", "Vertical",
// "Mouse X", "Mouse Y", each -1..1 or a mouse delta, "Mouse ScrollWheel" in wheel notches, up
// positive), keys, mouse buttons, touches, and virtual joysticks by name. The platform (or a test's script)
// writes it before a frame; per-frame events (key down, touch movement) clear after the frame.
#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
    Alpha1,
    Alpha2,
    LeftShift,
    Escape,
    Space,
    Return,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    M,
    Tab,
    C,
    RightShift,
    JoystickLeftShoulder, // a game controller's shoulder buttons
    JoystickRightShoulder,
    P,
    JoystickStart // a game controller's start (menu) button
};
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};      // pixels, origin bottom left
    Vec2 deltaPosition{0, 0}; // movement since the last frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

class VirtualJoystick;

class Input {
public:
    float axis(std::string_view name) const;
    bool key(Key key) const;
    // The key went down in this frame.
    bool keyDown(Key key) const;
    bool mouseButton(MouseButton button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Axes of the on-screen joystick of that name; 0 when there is none.
    float joystickHorizontal(std::string_view name) const;
    float joystickVertical(std::string_view name) const;

    // A game's sensitivity on a named axis: axis() reads the written value times `scale` (1 unless
    // set). The platform keeps writing raw values.
    void setAxisScale(std::string_view name, float scale);

    // --- written by the platform or a test ---
    void setAxis(std::string_view name, float value);
    void setKey(Key key, bool held);
    void setMouseButton(MouseButton button, bool held);
    void setMousePosition(Vec2 position) { mousePosition_ = position; }
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // Axes that describe movement ("Mouse X", "Mouse Y", "Mouse ScrollWheel") and key-down flags
    // end with the frame.
    void endFrame();

    void registerJoystick(VirtualJoystick& joystick);
    void unregisterJoystick(VirtualJoystick& joystick);
    VirtualJoystick* joystick(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> axisScales_;
    std::vector<Key> held_;
    std::vector<Key> down_;
    bool mouse_[3] = {false, false, false};
    Vec2 mousePosition_{0, 0};
    std::vector<Touch> touches_;
    std::vector<VirtualJoystick*> joysticks_;
};

} // namespace engine
