#include "engine/render/PixelRatioGovernor.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kStallMs = 250;
float known(float deviceRatio) {
    return deviceRatio > 0 ? deviceRatio : 1;
}
} // namespace

PixelRatioGovernor::PixelRatioGovernor(float deviceRatio)
    : lowest_(std::min(1.0f, known(deviceRatio))), ratio_(std::min(known(deviceRatio), kHighest)) {
    frames_.reserve(kFramesJudged);
}

void PixelRatioGovernor::frameTook(double ms) {
    stepped_ = false;
    if (ms <= 0 || ms > kStallMs || ratio_ <= lowest_)
        return;
    frames_.push_back(ms);
    if (static_cast<int>(frames_.size()) < kFramesJudged)
        return;
    std::nth_element(frames_.begin(), frames_.begin() + kFramesJudged / 2, frames_.end());
    if (frames_[kFramesJudged / 2] > kBudgetMs) {
        ratio_ = std::max(lowest_, ratio_ - kStep);
        stepped_ = true;
    }
    frames_.clear();
}

} // namespace engine
