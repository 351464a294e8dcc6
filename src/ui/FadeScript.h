// Fades the challenge instruction text (the label on this object) and its background plate in
// and out, by a fixed alpha step per frame.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

class FadeScript : public engine::Component {
public:
    engine::Ref<engine::Image> bg; // the plate behind the text; follows the text's steps

    void start() override;
    void update() override;
    void fadeIn();
    void fadeOut();

    const std::string& state() const { return state_; }

private:
    void stepAlpha(float delta);

    std::string state_ = "neutral"; // "neutral", "fadingIn" or "fadingOut"
    float fadeSpeed = 0.01f;        // alpha per frame: a whole fade takes about 100 frames
    engine::Ref<engine::Text> text_;
};
