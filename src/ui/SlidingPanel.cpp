/*
 * Both fades are coroutines that add up frame time and turn it into the group's alpha, one step a
 * frame. Start-up must run first, since it records the placed position and derives the parked one
 * to which FadeOut returns. The derived class chooses where the panel is shown and what follows
 * the fade-out.
 */
#include "ui/SlidingPanel.h"

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {
constexpr float kFadeSeconds = 1;
}

void SlidingPanel::takeParts() {
    requireField(panelRectTransform, who(), "panelRectTransform");
    requireField(canvasGroup, who(), "canvasGroup");
}

void SlidingPanel::start() {
    takeParts();
    if (!panelRectTransform)
        return;
    onScreenPosition = panelRectTransform->anchoredPosition;
    // A panel 400 high on a screen 1080 high parks at y = 400 + 1080 = 1480.
    offScreenPosition = {onScreenPosition.x,
                         panelRectTransform->sizeDelta.y + runtime().platform().screenSize().y};
    moveTo(offScreenPosition);
    setAlpha(0);
}

engine::Routine SlidingPanel::FadeIn(engine::Vec2 shownAt) {
    float elapsed = 0;
    moveTo(shownAt);
    while (elapsed < kFadeSeconds) {
        setAlpha(std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f));
        elapsed += runtime().clock().delta();
        co_await engine::nextFrame();
    }
    // The loop sets alpha only from times below 1 s, so the full value has to be set here.
    setAlpha(1);
}

engine::Routine SlidingPanel::FadeOut() {
    float elapsed = 0;
    do {
        setAlpha(std::clamp(1 - elapsed / kFadeSeconds, 0.0f, 1.0f));
        elapsed += runtime().clock().delta();
        co_await engine::nextFrame();
    } while (elapsed < kFadeSeconds);
    setAlpha(0);
    moveTo(offScreenPosition);
    fadedOut();
}

void SlidingPanel::setAlpha(float alpha) {
    if (canvasGroup)
        canvasGroup->alpha = alpha;
}

void SlidingPanel::moveTo(engine::Vec2 position) {
    if (panelRectTransform)
        panelRectTransform->anchoredPosition = position;
}
