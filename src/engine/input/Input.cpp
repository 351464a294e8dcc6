#include "engine/input/Input.h"

#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

namespace engine {

namespace {
void setNamed(std::map<std::string, float, std::less<>>& values, std::string_view name, float value) {
    auto it = values.find(name);
    if (it == values.end())
        values.emplace(std::string(name), value);
    else
        it->second = value;
}
} // namespace

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end())
        return 0.0f;
    auto scale = axisScales_.find(name);
    return scale == axisScales_.end() ? it->second : it->second * scale->second;
}

void Input::setAxisScale(std::string_view name, float scale) {
    setNamed(axisScales_, name, scale);
}

bool Input::key(Key key) const {
    noteRead(key);
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}

bool Input::keyDown(Key key) const {
    noteRead(key);
    return std::find(down_.begin(), down_.end(), key) != down_.end();
}

bool Input::wasRead(Key key) const {
    return std::find(read_.begin(), read_.end(), key) != read_.end();
}

void Input::noteRead(Key key) const {
    if (!wasRead(key))
        read_.push_back(key);
}

bool Input::mouseButton(MouseButton button) const {
    return mouse_[static_cast<int>(button)];
}

void Input::setAxis(std::string_view name, float value) {
    setNamed(axes_, name, value);
}

void Input::setKey(Key key, bool held) {
    const bool was = std::find(held_.begin(), held_.end(), key) != held_.end(); // not a read of the game's
    if (held && !was) {
        held_.push_back(key);
        down_.push_back(key);
    } else if (!held && was) {
        std::erase(held_, key);
    }
}

void Input::setMouseButton(MouseButton button, bool held) {
    mouse_[static_cast<int>(button)] = held;
}

void Input::endFrame() {
    down_.clear();
    setAxis("Mouse X", 0);
    setAxis("Mouse Y", 0);
    setAxis("Mouse ScrollWheel", 0);
    // lifted fingers are gone; the others stand still until the platform reports movement
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

void Input::registerJoystick(VirtualJoystick& joystick) {
    joysticks_.push_back(&joystick);
}

void Input::unregisterJoystick(VirtualJoystick& joystick) {
    std::erase(joysticks_, &joystick);
}

VirtualJoystick* Input::joystick(std::string_view name) const {
    for (VirtualJoystick* j : joysticks_)
        if (j->joystickName == name && j->isActiveAndEnabled())
            return j;
    return nullptr;
}

float Input::joystickHorizontal(std::string_view name) const {
    const VirtualJoystick* j = joystick(name);
    return j ? j->horizontal() : 0.0f;
}

float Input::joystickVertical(std::string_view name) const {
    const VirtualJoystick* j = joystick(name);
    return j ? j->vertical() : 0.0f;
}

} // namespace engine
