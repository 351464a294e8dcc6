// Game time. The runtime advances it; headless runs step it by a fixed amount, so the same
// inputs give the same times. Seconds throughout. Time is never a running sum of frame times:
// over a run of equal frames it is the run's start plus their count times their length, and the
// fixed steps are counted, so a run of any length keeps exact time (36 million frames of 1/60 s
// are 600,000 s, not a frame more or less).
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr double kFixedStepSeconds = 0.02; // the same, as the clock counts it

    // Seconds since the runtime started, at the current frame (or fixed step).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Duration of this frame; inside a fixed step, the fixed step.
    float delta() const { return inFixedStep_ ? kFixedDelta : delta_; }
    float fixedDelta() const { return kFixedDelta; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frames_; }

private:
    friend class Runtime;
    // A frame of `seconds` (0 while paused) has begun.
    void beginFrame(double seconds) {
        if (seconds != runDelta_) {
            runStart_ = time_;
            runDelta_ = seconds;
            runFrames_ = 0;
        }
        ++runFrames_;
        time_ = runStart_ + static_cast<double>(runFrames_) * runDelta_;
        delta_ = static_cast<float>(seconds);
    }
    // The next fixed step's time; then the step taken, and the steps a frame that had more due
    // than it may take leaves out, up to `time`.
    double nextFixedTime() const { return static_cast<double>(fixedSteps_ + 1) * kFixedStepSeconds; }
    void takeFixedStep() { fixedTime_ = static_cast<double>(++fixedSteps_) * kFixedStepSeconds; }
    void skipFixedStepsTo(double time) {
        const auto due = static_cast<uint64_t>(std::max(0.0, time / kFixedStepSeconds));
        fixedSteps_ = std::max(fixedSteps_, due);
    }

    double time_ = 0;
    double fixedTime_ = 0;
    float delta_ = 0;
    uint64_t frames_ = 0;
    uint64_t fixedSteps_ = 0; // fixed steps since the start, taken or skipped
    bool inFixedStep_ = false;
    // the current run of frames of one length
    double runStart_ = 0, runDelta_ = 0;
    uint64_t runFrames_ = 0;
};

} // namespace engine
