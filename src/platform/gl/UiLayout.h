// Where every element of the scene's canvases lands in the window this frame. Each canvas
// covers the window: its 1280 x 720 reference area is scaled uniformly and centred, and the
// canvas rectangle grows to the window's shape so that corner-anchored elements stay in the
// corners. Elements nest: anchors and pivot place a child in its parent's rectangle, then the
// object's z rotation and scale turn it about its pivot. Both the renderer and the pointer
// (hover, press, joystick drags) read this layout, so what is clicked is what is drawn. The
// children of an on-screen joystick (its knob) move with the joystick's deflection.
//
// Beside the reference scaling, a rule of physical size: on a small screen (a phone on its side,
// a small window) no button or joystick is drawn or touched at less than kMinTarget points
// (44: about 9 mm on a phone's screen, where a point is a CSS pixel) in either direction, and no
// text at less than kMinText points (12). An element under the minimum grows about its centre,
// kept on the screen; a text is drawn larger. Where the reference scaling already meets the rule
// (a 1280 x 720 window and anything larger) nothing changes.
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
    // How much larger than its font size the element's text is drawn (the minimum text size).
    float textScale = 1;
};

struct UiLayout {
    std::vector<UiElement> elements; // in drawing order: canvases by sorting order, parents before children
    float scale = 1;                 // window pixels per reference pixel

    static constexpr float kMinTarget = 44; // points
    static constexpr float kMinText = 12;   // points

    // The layout of every active canvas of `scene` in a window of `windowPixels`, where a point
    // (a CSS pixel on the page) is `pixelsPerPoint` window pixels.
    static UiLayout compute(const Scene& scene, Vec2 windowPixels, float pixelsPerPoint = 1);
};

} // namespace engine
