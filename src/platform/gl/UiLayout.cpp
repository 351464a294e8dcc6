#include "platform/gl/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

namespace engine {

namespace {

// Points are (x, y, 1) and glm stores columns, so the shift sits in the third column.
glm::mat3 translation(Vec2 t) {
    glm::mat3 m(1);
    m[2] = glm::vec3(t, 1);
    return m;
}

// The object's own rotation and scale as seen on the screen plane.
glm::mat3 rotationAndScale(const Transform& t) {
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    // Only x and y of the turned axis are kept, as if seen from straight ahead: a turn of 60
    // degrees about y halves the width.
    const Vec3 ax = q * Vec3(1, 0, 0) * s.x;
    const Vec3 ay = q * Vec3(0, 1, 0) * s.y;
    glm::mat3 m(1);
    m[0] = glm::vec3(ax.x, ax.y, 0);
    m[1] = glm::vec3(ay.x, ay.y, 0);
    return m;
}

// The window-pixel box of an unrotated element: its lower left and upper right corners.
std::pair<Vec2, Vec2> windowBox(const UiElement& e) {
    const Vec2 a = e.toWindow(-e.size * 0.5f), b = e.toWindow(e.size * 0.5f);
    return {glm::min(a, b), glm::max(a, b)};
}

// How far to move a box by so that it lies inside [0, window] along one axis, as far as it fits.
float intoWindow(float low, float high, float window) {
    if (high - low >= window)
        return window * 0.5f - (low + high) * 0.5f;
    if (low < 0)
        return -low;
    if (high > window)
        return window - high;
    return 0;
}

struct Walker {
    std::vector<UiElement>& out;
    int canvasOrder;
    Vec2 window;     // window pixels
    float minTarget; // window pixels
    float minText;   // window pixels

    // A button or joystick under the minimum size grows about its centre; what grew past the
    // window's edge moves back in (an element parked off the screen stays where it is).
    void growToTarget(UiElement& e) const {
        const float scale = e.pixelScale();
        if (scale <= 0)
            return;
        const auto [low, high] = windowBox(e);
        const bool onScreen = low.x >= 0 && low.y >= 0 && high.x <= window.x && high.y <= window.y;
        const Vec2 least(minTarget / scale);
        if (e.size.x >= least.x && e.size.y >= least.y)
            return;
        e.size = glm::max(e.size, least);
        if (!onScreen)
            return;
        const auto [grownLow, grownHigh] = windowBox(e);
        const Vec2 shift(intoWindow(grownLow.x, grownHigh.x, window.x),
                         intoWindow(grownLow.y, grownHigh.y, window.y));
        e.toScreen = translation(shift) * e.toScreen;
    }

    void visit(GameObject& object, const glm::mat3& parentToScreen, Vec2 parentSize, float parentAlpha,
               bool parentInteractable, bool isCanvasRoot) {
        if (!object.activeInHierarchy() || object.destroyed())
            return;
        UiElement e;
        e.object = &object;
        e.canvasOrder = canvasOrder;
        const auto* rect = object.getComponent<RectTransform>();
        if (isCanvasRoot || !rect) {
            // the canvas fills the window; an object without a rectangle fills its parent
            e.size = parentSize;
            e.toScreen = parentToScreen;
        } else {
            e.size = rect->size(parentSize);
            const Vec2 pivotOffset = (rect->pivot - Vec2(0.5f)) * e.size;
            const Vec2 pivotInParent = rect->centre(parentSize) + pivotOffset;
            e.toScreen = parentToScreen * translation(pivotInParent) * rotationAndScale(object.transform()) *
                         translation(-pivotOffset);
        }
        e.alpha = parentAlpha;
        e.interactable = parentInteractable;
        if (const auto* group = object.getComponent<CanvasGroup>(); group && group->enabled()) {
            e.alpha *= group->alpha;
            e.interactable = e.interactable && group->interactable;
        }
        auto enabled = [](auto* c) { return c && c->enabled() ? c : nullptr; };
        e.image = enabled(object.getComponent<Image>());
        e.text = enabled(object.getComponent<Text>());
        e.button = enabled(object.getComponent<Button>());
        e.joystick = enabled(object.getComponent<VirtualJoystick>());
        if (e.button || e.joystick)
            growToTarget(e);
        if (e.text && e.text->fontSize > 0) {
            const float drawn = static_cast<float>(e.text->fontSize) * e.pixelScale();
            if (drawn > 0 && drawn < minText)
                e.textScale = minText / drawn;
        }
        glm::mat3 toScreen = e.toScreen;
        if (e.joystick) // the knob (the joystick's children) follows the deflection
            toScreen = toScreen * translation(e.joystick->value() * e.joystick->radius);
        const Vec2 size = e.size;
        const float alpha = e.alpha;
        const bool interactable = e.interactable;
        out.push_back(std::move(e));
        for (auto& child : object.children())
            visit(*child, toScreen, size, alpha, interactable, false);
    }
};

} // namespace

Vec2 UiElement::toLocal(Vec2 screen) const {
    const glm::vec3 p = glm::inverse(toScreen) * glm::vec3(screen, 1);
    return {p.x, p.y};
}

Vec2 UiElement::toWindow(Vec2 local) const {
    const glm::vec3 p = toScreen * glm::vec3(local, 1);
    return {p.x, p.y};
}

// Tested in element space, so a turned rectangle is hit by its true shape; points on the edge
// count as inside.
bool UiElement::contains(Vec2 screen) const {
    const Vec2 p = toLocal(screen);
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

float UiElement::pixelScale() const {
    // The first column is the image of one step along x. A canvas scale of 1.5 and an object scale
    // of 2 give 3.
    return glm::length(glm::vec2(toScreen[0]));
}

UiLayout UiLayout::compute(const Scene& scene, Vec2 windowPixels, float pixelsPerPoint) {
    const CanvasScaling scaling = canvasScaling(windowPixels);
    UiLayout layout;
    layout.scale = scaling.scale;

    std::vector<std::pair<int, GameObject*>> canvases; // stable: scene order within a sorting order
    for (GameObject* object : scene.objectsWith<Canvas>()) {
        auto* canvas = object->getComponent<Canvas>();
        if (object->destroyed() || !canvas->isActiveAndEnabled())
            continue;
        // a canvas inside another canvas is drawn as part of it
        bool nested = false;
        for (GameObject* p = object->parent(); p && !nested; p = p->parent())
            nested = p->getComponent<Canvas>() != nullptr;
        if (!nested)
            canvases.emplace_back(canvas->sortingOrder, object);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    glm::mat3 canvasToScreen = translation(windowPixels * 0.5f);
    canvasToScreen[0][0] = scaling.scale;
    canvasToScreen[1][1] = scaling.scale;
    for (auto& [order, object] : canvases) {
        Walker walker{layout.elements, order, windowPixels, kMinTarget * pixelsPerPoint,
                      kMinText * pixelsPerPoint};
        walker.visit(*object, canvasToScreen, scaling.visibleSize, 1, true, true);
    }
    return layout;
}

} // namespace engine
