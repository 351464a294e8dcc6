#include "ui/FlashText.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

#include <algorithm>

void FlashText::start() {
    if (!text)
        text = gameObject().getComponent<engine::Text>();
    if (!text) {
        engine::log().error("FlashText: no Text component found on \"" + gameObject().name() + "\"");
        return;
    }
    startRoutine(FadeText());
}

engine::Routine FlashText::FadeText() {
    for (;;) {
        co_await Fade(0, 1);
        co_await Fade(1, 0);
        if (!(fadeDuration > 0))
            co_await engine::nextFrame(); // fades of no length must not spin within one frame
    }
}

engine::Routine FlashText::Fade(float startAlpha, float endAlpha) {
    float elapsed = 0;
    const engine::Color captured = text ? text->color : engine::Color{};
    while (elapsed < fadeDuration) {
        elapsed += runtime().clock().delta();
        const float alpha =
            startAlpha + (endAlpha - startAlpha) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        if (text)
            text->color = {captured.r, captured.g, captured.b, alpha};
        co_await engine::nextFrame();
    }
    if (text)
        text->color.a = endAlpha;
}
