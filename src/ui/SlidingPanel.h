// A panel that slides to its place on screen and fades in, and fades out and parks above the
// screen again: the shared part of the interstitial and the completion panel.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

class SlidingPanel : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Remembers where the scene placed the panel, then parks it above the screen, transparent.
    void start() override;

    const engine::Vec2& offScreen() const { return offScreenPosition; }
    const engine::Vec2& onScreen() const { return onScreenPosition; }

protected:
    // Moves the panel to `shownAt` and fades it in over 1 s.
    engine::Routine FadeIn(engine::Vec2 shownAt);
    // Fades the panel out over 1 s, parks it, then runs fadedOut().
    engine::Routine FadeOut();
    virtual void fadedOut() = 0;
    virtual const char* who() const = 0;
    // Fills (or checks) the two public fields before start-up uses them; one error line per missing part.
    virtual void takeParts();

private:
    void setAlpha(float alpha);
    void moveTo(engine::Vec2 position);

    engine::Vec2 offScreenPosition{0, 0};
    engine::Vec2 onScreenPosition{0, 0};
};
