/*
 * Times a run one frame at a time: frameDone adds the frame to the statistics, then hands over to
 * sceneFrame or, when an airport is set, to loadFrame. Both return nothing while the benchmark
 * goes on and an exit code when it ends. loadFrame moves through three phases, settling, waiting
 * for the airport and running it, marked by pressedAt_ and arrivedAt_ turning from -1 into frame
 * numbers.
 */
#include "app/FrameBench.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "platform/gl/SceneRenderer.h"

#include <cstdio>
#include <iostream>

namespace {

constexpr long kSettleFrames = 60; // frames of the menu before the button, of the airport after it took over
constexpr long kGiveUpFrames = 60 * 60; // a load that takes longer than a minute has failed
constexpr double kLoadBudgetMs = 50;    // frames longer than this show as a stall

} // namespace

FrameBench::FrameBench(const Options& options, std::string renderer)
    : frames_(options.benchFrames), airport_(options.benchLoad), renderer_(std::move(renderer)) {}

std::string FrameBench::where(const std::string& scene, engine::Vec2 drawable) const {
    char text[160];
    std::snprintf(text, sizeof text, "%s at %.0f x %.0f, %s", scene.c_str(), drawable.x, drawable.y,
                  renderer_.c_str());
    return text;
}

std::optional<int> FrameBench::frameDone(engine::Runtime& runtime, double milliseconds,
                                         const engine::RenderStats& stats, engine::Vec2 drawable,
                                         bool shown) {
    // An unshown frame counts neither in the statistics nor in frame_, so a scene benchmark of 100
    // frames means 100 shown ones.
    if (airport_.empty() && !shown)
        return std::nullopt;
    stats_.add(milliseconds, stats.drawCalls, stats.triangles);
    ++frame_;
    return airport_.empty() ? sceneFrame(runtime, drawable) : loadFrame(runtime, milliseconds, drawable);
}

std::optional<int> FrameBench::sceneFrame(engine::Runtime& runtime, engine::Vec2 drawable) {
    if (frame_ < frames_)
        return std::nullopt;
    std::cout << "holdshort: " << where("'" + runtime.scene().name() + "'", drawable) << ": "
              << engine::describe(stats_.summary()) << std::endl;
    return 0;
}

std::optional<int> FrameBench::loadFrame(engine::Runtime& runtime, double milliseconds,
                                         engine::Vec2 drawable) {
    // The click comes at frame_ 60. That frame returns before the measuring below, so the first
    // one that can be the longest is 61.
    if (pressedAt_ < 0) {
        if (frame_ < kSettleFrames)
            return std::nullopt; // the menu comes up and settles before the player can choose
        startScene_ = runtime.scene().name();
        engine::GameObject* object = runtime.scene().find("Button_" + airport_);
        auto* button = object ? object->getComponent<engine::Button>() : nullptr;
        if (!button || !button->click()) {
            std::cerr << "holdshort: '" << startScene_ << "' has no button Button_" << airport_ << "\n";
            return 1;
        }
        pressedAt_ = frame_;
        return std::nullopt;
    }
    if (milliseconds > longest_) {
        longest_ = milliseconds;
        longestAt_ = frame_;
    }
    overBudget_ += milliseconds > kLoadBudgetMs;
    // Set once, on the first frame whose scene carries the airport's name; both the give-up test
    // and the final wait hang on it.
    if (arrivedAt_ < 0 && runtime.scene().name() == airport_)
        arrivedAt_ = frame_;
    // Counted in frames, not wall time: at the fixed 1/60 s step 3600 of them make the minute.
    if (arrivedAt_ < 0 && frame_ - pressedAt_ > kGiveUpFrames) {
        std::cerr << "holdshort: '" << airport_ << "' did not load within a minute of game time\n";
        return 1;
    }
    // With the button at frame 60 and the airport in at 100, the report comes at 160 and gives a
    // takeover of 40 frames.
    if (arrivedAt_ < 0 || frame_ - arrivedAt_ < kSettleFrames)
        return std::nullopt;
    char text[320];
    // The offset is signed: a longest frame at 98 with arrival at 100 prints -2, a stall before
    // the airport came in.
    std::snprintf(text, sizeof text,
                  "longest frame %.2f ms (%+ld frames from the airport's first), %d frames over %.0f ms; the "
                  "airport took over %ld frames after the button; resident memory %.0f MB (peak %.0f MB)",
                  longest_, longestAt_ - arrivedAt_, overBudget_, kLoadBudgetMs, arrivedAt_ - pressedAt_,
                  engine::residentMegabytes(), engine::peakResidentMegabytes());
    std::cout << "holdshort: " << where("'" + startScene_ + "' -> '" + airport_ + "'", drawable) << ": "
              << text << std::endl;
    return 0;
}
