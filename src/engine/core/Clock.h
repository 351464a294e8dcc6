// Game time. The runtime advances it; headless runs step it by a fixed amount, so the same
// inputs give the same times. Seconds throughout.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kFixedDelta = 0.02f;

    // Seconds since the runtime started, at the current frame (or fixed step).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Duration of this frame; inside a fixed step, the fixed step.
    float delta() const { return inFixedStep_ ? kFixedDelta : delta_; }
    float fixedDelta() const { return kFixedDelta; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frames_; }

private:
    friend class Runtime;
    double time_ = 0;
    double fixedTime_ = 0;
    float delta_ = 0;
    uint64_t frames_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
