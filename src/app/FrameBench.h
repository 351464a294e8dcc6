// The frame benchmarks of the window, fed one frame at a time after the frame has been drawn
// and waited for:
//   `--bench-frames N`  N frames of the starting scene: median, 99th percentile, fps, draw calls,
//                       triangles and resident memory;
//   `--bench-load CODE` the menu's choice of an airport, a second after the menu came up: every
//                       frame from the button until the airport has run a second, reported by
//                       its longest frame.
#pragma once

#include "app/Options.h"
#include "engine/core/Math.h"
#include "platform/gl/FrameStats.h"

#include <optional>
#include <string>

namespace engine {
class Runtime;
struct RenderStats;
} // namespace engine

class FrameBench {
public:
    FrameBench(const Options& options, std::string renderer);
    bool active() const { return frames_ > 0 || !airport_.empty(); }

    // The exit code once the benchmark is over, else nothing. A scene's figures are of the frames
    // `shown` in the window; a load's of every frame, shown or not.
    std::optional<int> frameDone(engine::Runtime& runtime, double milliseconds,
                                 const engine::RenderStats& stats, engine::Vec2 drawable, bool shown);

private:
    std::optional<int> sceneFrame(engine::Runtime& runtime, engine::Vec2 drawable);
    std::optional<int> loadFrame(engine::Runtime& runtime, double milliseconds, engine::Vec2 drawable);
    std::string where(const std::string& scene, engine::Vec2 drawable) const;

    int frames_;
    std::string airport_;
    std::string renderer_;
    engine::FrameStats stats_;
    long frame_ = 0;
    long pressedAt_ = -1, arrivedAt_ = -1, longestAt_ = -1;
    double longest_ = 0;
    int overBudget_ = 0;
    std::string startScene_;
};
