#include "ui/FadeScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void FadeScript::start() {
    text_ = componentOf<engine::Text>(gameObject(), "FadeScript");
    requireField(bg, "FadeScript", "bg");
}

void FadeScript::fadeIn() {
    state_ = "fadingIn";
}

void FadeScript::fadeOut() {
    engine::log().info("fadeOut()");
    state_ = "fadingOut";
}

// Only the text's alpha is tested; the last step may carry it a little past 1 or below 0,
// where the guard stops it.
void FadeScript::update() {
    if (!text_)
        return;
    const float alpha = text_->color.a;
    if (state_ == "fadingIn") {
        if (alpha > 1)
            return;
        stepAlpha(fadeSpeed);
        if (text_->color.a == 1.0f)
            state_ = "neutral";
    } else if (state_ == "fadingOut") {
        if (alpha < 0)
            return;
        stepAlpha(-fadeSpeed);
        if (text_->color.a == 0.0f)
            state_ = "neutral";
    }
}

void FadeScript::stepAlpha(float delta) {
    text_->color.a += delta;
    if (bg)
        bg->color.a += delta;
}
