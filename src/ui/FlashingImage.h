// Pulses an image: its alpha runs as a triangle wave 0 -> 1 -> 0 in step with the global clock.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class FlashingImage : public engine::Component {
public:
    engine::Ref<engine::Image> image; // the image on this object when the scene leaves it empty
    float flashSpeed = 3;             // one pulse lasts 2 / flashSpeed seconds

    void start() override;
    void update() override;
    void StartFlashing();
    void StopFlashing();
    void SetAlpha(float alpha);

    // The pulse's alpha at `seconds` of game time.
    static float pulseAlpha(double seconds, float flashSpeed);

private:
    bool isFlashing = false;
};
