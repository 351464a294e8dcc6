/*
 * Finds the button or joystick a pointer acts on and turns presses, drags and controller steps
 * into clicks, flags and joystick values. A press records a capture, moves update its position,
 * and the release ends it, clicking if the pointer lifts on the same target. Once a frame apply
 * reads the captures to set what the elements show. Captures and the focus refer to objects, not
 * to elements, because each call brings its own layout and an element's address means nothing in
 * the next one.
 */
#include "platform/input/UiPointer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VirtualJoystick.h"
#include "platform/gl/UiLayout.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kVisibleAlpha = 0.01f;

// A button needs two flags, the element's and its own; a joystick needs just the element's. An
// alpha of exactly 0.01 already counts as invisible.
bool isInteractive(const UiElement& e) {
    if (e.alpha <= kVisibleAlpha || !e.interactable)
        return false;
    return (e.button && e.button->interactable) || e.joystick;
}

const UiElement* elementOf(const UiLayout& layout, const GameObject* object) {
    for (const auto& e : layout.elements)
        if (e.object.get() == object)
            return &e;
    return nullptr;
}

Button* buttonOf(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<Button>() : nullptr;
}

Vec2 centreOf(const UiElement& e) {
    return e.toWindow({0, 0});
}

// Judged by the centre alone, so a button partly over the edge still counts while its centre is
// inside or on the border.
bool onScreen(const UiElement& e, Vec2 screen) {
    const Vec2 c = centreOf(e);
    return c.x >= 0 && c.y >= 0 && c.x <= screen.x && c.y <= screen.y;
}

} // namespace

const UiElement* interfaceTarget(const UiLayout& layout, Vec2 position) {
    for (auto it = layout.elements.rbegin(); it != layout.elements.rend(); ++it) {
        const UiElement& e = *it;
        // The two alphas multiply: 0.1 on the element and 0.05 on the image give 0.005, and such a
        // picture by itself stops no press.
        const bool picture = e.image && e.alpha * e.image->color.a > kVisibleAlpha;
        if (!(picture || isInteractive(e)) || !e.contains(position))
            continue;
        // the topmost thing under the pointer; the press belongs to the button or joystick it is part of
        for (const GameObject* o = e.object.get(); o; o = o->parent())
            if (const UiElement* owner = elementOf(layout, o); owner && isInteractive(*owner))
                return owner;
        return nullptr;
    }
    return nullptr;
}

UiPointer::Capture* UiPointer::captured(int64_t pointer) {
    for (auto& c : captures_)
        if (c.pointer == pointer)
            return &c;
    return nullptr;
}

void UiPointer::mouseAt(Vec2 position) {
    mouse_ = position;
    mouseInside_ = true;
}

void UiPointer::controllerButton(ControllerButton button, const UiLayout& layout) {
    switch (button) {
    case ControllerButton::A:
        clickFocused(layout);
        break;
    case ControllerButton::Up:
        moveFocus({0, 1}, layout);
        break;
    case ControllerButton::Down:
        moveFocus({0, -1}, layout);
        break;
    case ControllerButton::Left:
        moveFocus({-1, 0}, layout);
        break;
    case ControllerButton::Right:
        moveFocus({1, 0}, layout);
        break;
    }
}

bool UiPointer::press(int64_t pointer, Vec2 position, const UiLayout& layout) {
    // A repeated press keeps the first target, so a pointer has at most one capture.
    if (captured(pointer))
        return true;
    const UiElement* target = interfaceTarget(layout, position);
    if (!target)
        return false;
    captures_.push_back({pointer, target->object, target->joystick != nullptr, position});
    return true;
}

bool UiPointer::move(int64_t pointer, Vec2 position) {
    Capture* c = captured(pointer);
    if (!c)
        return false;
    c->position = position;
    return true;
}

bool UiPointer::release(int64_t pointer, Vec2 position, const UiLayout& layout) {
    Capture* c = captured(pointer);
    if (!c)
        return false;
    // Copied because the erase below invalidates c. The capture is gone before click() runs, so
    // whatever the click sets off finds the pointer free.
    const Capture done = *c;
    std::erase_if(captures_, [&](const Capture& k) { return k.pointer == pointer; });
    if (done.joystick) {
        if (GameObject* o = done.target.get())
            if (auto* joystick = o->getComponent<VirtualJoystick>())
                joystick->setValue({0, 0});
        return true;
    }
    // Sliding off before lifting cancels the click, yet the answer stays true because the
    // interface held the pointer.
    const UiElement* target = interfaceTarget(layout, position);
    if (target && target->object.get() == done.target.get())
        if (Button* button = buttonOf(done.target))
            button->click();
    return true;
}

// The lowest score wins: the distance along the direction plus twice the sideways offset. Stepping
// right, a button 100 ahead and 30 aside scores 100 + 2 * 30 = 160 and loses to one straight ahead
// at 150. With no candidate the focus stays where it is.
void UiPointer::moveFocus(Vec2 direction, const UiLayout& layout) {
    const UiElement* current = elementOf(layout, focus_.get());
    const UiElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& e : layout.elements) {
        if (!e.button || !isInteractive(e) || !onScreen(e, screen_) || &e == current)
            continue;
        float score;
        if (current) {
            const Vec2 d = centreOf(e) - centreOf(*current);
            const float along = glm::dot(d, direction);
            // Drops what lies behind or level, so a neighbour in the same row is no step up or
            // down.
            if (along <= 1)
                continue;
            score = along + 2 * std::abs(glm::dot(d, Vec2(direction.y, -direction.x)));
        } else {
            const Vec2 c = centreOf(e); // no focus yet: start at the top left
            // Height weighs four times as much as the distance from the left. On a 720 high screen
            // a centre at (100, 700) scores 20 * 4 + 100 = 180, one at (20, 600) scores 500.
            score = (screen_.y - c.y) * 4 + c.x;
        }
        if (score < bestScore) {
            bestScore = score;
            best = &e;
        }
    }
    if (best)
        focus_ = best->object;
}

// A button under the mouse goes before the focused one, for as long as the mouse is over the
// canvas.
void UiPointer::clickFocused(const UiLayout& layout) {
    if (mouseInside_)
        if (const UiElement* hovered = interfaceTarget(layout, mouse_); hovered && hovered->button) {
            hovered->button->click();
            return;
        }
    if (const UiElement* focused = elementOf(layout, focus_.get()); focused && isInteractive(*focused))
        if (focused->button)
            focused->button->click();
}

void UiPointer::apply(const UiLayout& layout, Vec2 controllerStick) {
    const UiElement* hovered = mouseInside_ ? interfaceTarget(layout, mouse_) : nullptr;
    for (const auto& e : layout.elements) {
        if (e.button) {
            const Capture* c = nullptr;
            for (const auto& k : captures_)
                if (!k.joystick && k.target.get() == e.object.get())
                    c = &k;
            e.button->pressed = c && interfaceTarget(layout, c->position) == &e;
            // The focus shows as hover, so it needs no look of its own.
            e.button->hovered = &e == hovered || e.object.get() == focus_.get();
        }
        if (e.joystick) {
            const Capture* drag = nullptr;
            for (const auto& k : captures_)
                if (k.joystick && k.target.get() == e.object.get())
                    drag = &k;
            if (drag) {
                // Local coordinates start at the joystick's centre: 40 to the right with a radius
                // of 80 gives 0.5. The lower bound of 1 avoids a division by zero.
                const float radius = std::max(1.0f, e.joystick->radius);
                e.joystick->setValue(e.toLocal(drag->position) / radius);
            } else if (e.joystick->joystickName == "Movement") {
                e.joystick->setValue(controllerStick);
            }
        }
    }
    // a pointer whose target went away (scene change) lets go
    std::erase_if(captures_, [](const Capture& c) { return !c.target; });
}

} // namespace engine
