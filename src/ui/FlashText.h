// Makes a text label fade in and out for ever, one fade every fadeDuration seconds.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class FlashText : public engine::Component {
public:
    engine::Ref<engine::Text> text; // the label on this object when the scene leaves it empty
    float fadeDuration = 0.5f;      // seconds of one fade, half a cycle

    void start() override;
    engine::Routine FadeText();
    engine::Routine Fade(float startAlpha, float endAlpha);
};
