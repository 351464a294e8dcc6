#include "ui/FlashingImage.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

float FlashingImage::pulseAlpha(double seconds, float flashSpeed) {
    const float t = static_cast<float>(seconds) * flashSpeed;
    const float r = std::clamp(t - 2 * std::floor(t / 2), 0.0f, 2.0f);
    return 1 - std::abs(r - 1);
}

void FlashingImage::start() {
    if (!image)
        image = componentOf<engine::Image>(gameObject(), "FlashingImage");
    isFlashing = true;
}

void FlashingImage::update() {
    if (isFlashing)
        SetAlpha(pulseAlpha(runtime().clock().time(), flashSpeed));
}

void FlashingImage::StartFlashing() {
    isFlashing = true;
}

void FlashingImage::StopFlashing() {
    isFlashing = false;
    SetAlpha(1);
}

void FlashingImage::SetAlpha(float alpha) {
    if (image)
        image->color.a = alpha;
}
