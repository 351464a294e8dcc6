#include "platform/desktop/SdlInput.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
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
    {SDL_SCANCODE_P, Key::P},
};

constexpr std::pair<SDL_GameControllerButton, Key> kControllerKeys[] = {
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::JoystickLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::JoystickRightShoulder},
    {SDL_CONTROLLER_BUTTON_START, Key::JoystickStart},
};

constexpr std::pair<SDL_GameControllerButton, UiPointer::ControllerButton> kInterfaceButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, UiPointer::ControllerButton::A},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, UiPointer::ControllerButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, UiPointer::ControllerButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, UiPointer::ControllerButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, UiPointer::ControllerButton::Right},
};

std::optional<MouseButton> mouseButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

void SdlInput::setScreen(Vec2 drawablePixels, float pixelRatio) {
    screen_ = drawablePixels;
    pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
    input_.setScreen(drawablePixels);
}

Vec2 SdlInput::fingerPixels(float x, float y) const {
    return {x * screen_.x, (1 - y) * screen_.y};
}

Vec2 SdlInput::mousePixels(int x, int y) const {
    return {static_cast<float>(x) * pixelRatio_, screen_.y - static_cast<float>(y) * pixelRatio_};
}

void SdlInput::handle(const SDL_Event& event, const UiLayout& layout) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat)
            break;
        for (auto [sdl, key] : kKeys)
            if (sdl == event.key.keysym.scancode)
                input_.key(key, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEWHEEL:
        input_.wheel(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                        : event.wheel.y));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            input_.mouseLeft();
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        controllerEvent(event, layout);
        break;
    default:
        pointerEvent(event, layout);
        break;
    }
}

void SdlInput::pointerEvent(const SDL_Event& event, const UiLayout& layout) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input_.mouseMoved(
                mousePixels(event.motion.x, event.motion.y),
                {static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto button = mouseButtonOf(event.button.button);
            button && event.button.which != SDL_TOUCH_MOUSEID)
            input_.mouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN,
                               mousePixels(event.button.x, event.button.y), layout);
        break;
    case SDL_FINGERDOWN:
        input_.fingerDown(event.tfinger.fingerId, fingerPixels(event.tfinger.x, event.tfinger.y), layout);
        break;
    case SDL_FINGERMOTION:
        input_.fingerMoved(event.tfinger.fingerId, fingerPixels(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        input_.fingerUp(event.tfinger.fingerId, fingerPixels(event.tfinger.x, event.tfinger.y), layout);
        break;
    default:
        break;
    }
}

void SdlInput::controllerEvent(const SDL_Event& event, const UiLayout& layout) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            rawStick_ = {0, 0};
            input_.stick(rawStick_);
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const float v = std::max(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            rawStick_.x = v;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            rawStick_.y = -v; // SDL counts down as positive
        else
            break;
        input_.stick(rawStick_);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        for (auto [sdl, key] : kControllerKeys)
            if (sdl == event.cbutton.button)
                input_.key(key, down);
        for (auto [sdl, button] : kInterfaceButtons)
            if (sdl == event.cbutton.button && down)
                input_.controllerButton(button, layout);
        break;
    }
    default:
        break;
    }
}

} // namespace engine
