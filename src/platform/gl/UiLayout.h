// Where every element of the scene's canvases lands in the window this frame. Each canvas
// covers the window: its 1280 x 720 reference area is scaled uniformly and centred, and the
// canvas rectangle grows to the window's shape so that corner-anchored elements stay in the
// corners. Elements nest: anchors and pivot place a child in its parent's rectangle, then the
// object's z rotation and scale turn it about its pivot. Both the renderer and the pointer
// (hover, press, joystick drags) read this layout, so what is clicked is what is drawn. The
// children of an on-screen joystick (its knob) move with the joystick's deflection.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <glm/mat3x3.hpp>
#include <vector>

namespace engine {

class Button;
class Image;
class Scene;
class Text;
class VirtualJoystick;

struct UiElement {
    Ref<GameObject> object;
    glm::mat3 toScreen{1}; // element space (reference pixels, origin at its centre, y up) to window pixels
    Vec2 size{0, 0};       // reference pixels
    float alpha = 1;       // product of the canvas groups above, this object's included
    bool interactable = true;
    int canvasOrder = 0;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    VirtualJoystick* joystick = nullptr;

    // Window pixel (origin bottom left) to element space.
    Vec2 toLocal(Vec2 screen) const;
    Vec2 toWindow(Vec2 local) const;
    bool contains(Vec2 screen) const;
    // Window pixels per reference pixel along the element's x axis.
    float pixelScale() const;
};

struct UiLayout {
    std::vector<UiElement> elements; // in drawing order: canvases by sorting order, parents before children
    float scale = 1;                 // window pixels per reference pixel

    // The layout of every active canvas of `scene` in a window of `windowPixels`.
    static UiLayout compute(const Scene& scene, Vec2 windowPixels);
};

} // namespace engine
