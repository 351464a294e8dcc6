// How many drawing pixels a screen pixel of the page gets: the device's ratio, at most 2 (a
// phone at 3 draws 2.25 times the pixels of 2 for a picture the eye hardly tells apart), and
// lower, in half steps down to 1, while the frames come slower than the budget. It only ever
// steps down, so that the picture does not pump between two sizes; a new visit starts again.
#pragma once

#include <vector>

namespace engine {

class PixelRatioGovernor {
public:
    static constexpr float kHighest = 2;
    static constexpr float kStep = 0.5f;
    static constexpr double kBudgetMs = 1000.0 / 40; // slower than 40 frames a second: fewer pixels
    static constexpr int kFramesJudged = 60;

    explicit PixelRatioGovernor(float deviceRatio);

    // The time since the frame before (milliseconds); a long stall (a hidden page, a load) is
    // no frame of the game's and is left out.
    void frameTook(double ms);
    // Drawing pixels per CSS pixel now.
    float ratio() const { return ratio_; }
    // Whether the last frameTook stepped the ratio down.
    bool justStepped() const { return stepped_; }

private:
    float lowest_;
    float ratio_;
    std::vector<double> frames_;
    bool stepped_ = false;
};

} // namespace engine
