/*
 * Collects the time and draw counts of each frame and condenses them into a summary and a line of
 * text. add() only appends and sums; summary() does the sorting and averaging on demand.
 * describe() reads the process's memory at the moment it is called, not when the frames were
 * recorded.
 */
#include "platform/gl/FrameStats.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

namespace engine {

void FrameStats::add(double milliseconds, size_t drawCalls, size_t triangles) {
    times_.push_back(milliseconds);
    drawCalls_ += drawCalls;
    triangles_ += triangles;
}

// Takes its values by copy because it sorts them. For five values and 0.5 the rank is ceil(2.5) =
// 3, the middle one; the clamp turns rank 0 into the first value.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

FrameSummary FrameStats::summary() const {
    FrameSummary s;
    s.frames = times_.size();
    if (times_.empty())
        return s;
    s.medianMs = percentile(times_, 0.5);
    s.p99Ms = percentile(times_, 0.99);
    const double total = std::accumulate(times_.begin(), times_.end(), 0.0);
    // Frames over total time, not a mean of rates: 10, 10 and 40 ms give 3000 / 60 = 50 fps,
    // though the median is 10 ms.
    s.fps = total > 0 ? 1000.0 * static_cast<double>(times_.size()) / total : 0;
    s.drawCallsPerFrame = static_cast<double>(drawCalls_) / static_cast<double>(times_.size());
    s.trianglesPerFrame = static_cast<double>(triangles_) / static_cast<double>(times_.size());
    return s;
}

namespace {

// A field of /proc/self/status in megabytes; in the page, the size of its memory (it only grows).
double statusMegabytes(const std::string& field) {
#ifdef __EMSCRIPTEN__
    (void)field;
    return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
#endif
    // The line must start with the field. stod skips the blanks and stops before the unit, and the
    // kilobytes are divided by 1024. If the file cannot be opened the loop never runs and the
    // result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

} // namespace

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

double peakResidentMegabytes() {
    return statusMegabytes("VmHWM:");
}

std::string describe(const FrameSummary& s) {
    char text[320];
    std::snprintf(
        text, sizeof text,
        "frames %zu: median %.2f ms, 99th percentile %.2f ms, %.1f fps, %.1f draw calls and %.0f mesh "
        "triangles per frame, resident memory %.0f MB (peak %.0f MB)",
        s.frames, s.medianMs, s.p99Ms, s.fps, s.drawCallsPerFrame, s.trianglesPerFrame, residentMegabytes(),
        peakResidentMegabytes());
    return text;
}

} // namespace engine
