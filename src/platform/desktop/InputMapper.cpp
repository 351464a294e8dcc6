#include "platform/desktop/InputMapper.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_1, Key::Alpha1},
    {SDL_SCANCODE_2, Key::Alpha2},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
};

constexpr std::pair<SDL_GameControllerButton, Key> kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::JoystickLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::JoystickRightShoulder},
};

int mouseButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT:
        return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE:
        return static_cast<int>(MouseButton::Middle);
    default:
        return -1;
    }
}

// Radial dead zone, rescaled so that the edge of the dead zone reads 0 and full deflection 1.
Vec2 withoutDeadZone(Vec2 raw) {
    const float length = glm::length(raw);
    if (length <= InputMapper::kStickDeadZone)
        return {0, 0};
    const float scaled =
        std::min(1.0f, (length - InputMapper::kStickDeadZone) / (1 - InputMapper::kStickDeadZone));
    return raw / length * scaled;
}

} // namespace

InputMapper::~InputMapper() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

void InputMapper::setScreen(Vec2 drawablePixels, float pixelRatio) {
    screen_ = drawablePixels;
    pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
}

Vec2 InputMapper::fingerPixels(float x, float y) const {
    return {x * screen_.x, (1 - y) * screen_.y};
}

Vec2 InputMapper::mousePixels(int x, int y) const {
    return {static_cast<float>(x) * pixelRatio_, screen_.y - static_cast<float>(y) * pixelRatio_};
}

void InputMapper::handle(const SDL_Event& event, bool forInterface) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat)
            keyChanged(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        mouseMotion_ += Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel));
        mouse_ = mousePixels(event.motion.x, event.motion.y);
        if (mouseIsTouch_ && buttons_[0])
            touchMoved(kMouseFinger, mouse_,
                       Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)) *
                           pixelRatio_);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        const int index = mouseButtonIndex(event.button.button);
        if (index < 0)
            break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        buttons_[static_cast<size_t>(index)] = down;
        mouse_ = mousePixels(event.button.x, event.button.y);
        if (index == 0 && down && mouseIsTouch_ && !forInterface)
            touchBegan(kMouseFinger, mouse_);
        else if (index == 0 && !down)
            touchEnded(kMouseFinger, mouse_);
        break;
    }
    case SDL_FINGERDOWN:
        if (!forInterface)
            touchBegan(event.tfinger.fingerId, fingerPixels(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        touchMoved(event.tfinger.fingerId, fingerPixels(event.tfinger.x, event.tfinger.y),
                   Vec2(event.tfinger.dx * screen_.x, -event.tfinger.dy * screen_.y));
        break;
    case SDL_FINGERUP:
        touchEnded(event.tfinger.fingerId, fingerPixels(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            rawStick_ = {0, 0};
            stick_ = {0, 0};
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        controllerAxis(event.caxis.axis, event.caxis.value);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        for (auto [sdl, key] : kControllerButtons)
            if (sdl == event.cbutton.button)
                held_[static_cast<size_t>(key)] = event.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    case SDL_MOUSEWHEEL:
        wheel_ += static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                     : event.wheel.y);
        break;
    default:
        break;
    }
}

void InputMapper::keyChanged(int scancode, bool down) {
    for (auto [sdl, key] : kKeys)
        if (sdl == scancode)
            held_[static_cast<size_t>(key)] = down;
}

void InputMapper::controllerAxis(int axis, int16_t value) {
    const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        rawStick_.x = v;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        rawStick_.y = -v; // SDL counts down as positive
    else
        return;
    stick_ = withoutDeadZone(rawStick_);
}

Touch* InputMapper::findTouch(int64_t finger) {
    for (auto& t : touches_)
        if (t.finger == finger && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t.touch;
    return nullptr;
}

void InputMapper::touchBegan(int64_t finger, Vec2 position) {
    if (findTouch(finger))
        return;
    int id = 0; // the smallest id no finger holds
    while (std::any_of(touches_.begin(), touches_.end(),
                       [&](const TrackedTouch& t) { return t.touch.fingerId == id; }))
        ++id;
    touches_.push_back({finger, Touch{id, position, {0, 0}, TouchPhase::Began}});
}

void InputMapper::touchMoved(int64_t finger, Vec2 position, Vec2 delta) {
    Touch* t = findTouch(finger);
    if (!t)
        return;
    t->position = position;
    t->deltaPosition += delta;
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
    for (size_t k = 0; k < kKeyCount; ++k)
        input.setKey(static_cast<Key>(k), held_[k]);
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
