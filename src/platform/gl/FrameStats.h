// Frame times of a benchmark run and what is reported about them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct FrameSummary {
    size_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double fps = 0; // frames per second of wall time over the whole run
    double drawCallsPerFrame = 0;
    double trianglesPerFrame = 0;
};

class FrameStats {
public:
    void add(double milliseconds, size_t drawCalls, size_t triangles = 0);
    FrameSummary summary() const;

private:
    std::vector<double> times_;
    size_t drawCalls_ = 0;
    size_t triangles_ = 0;
};

// Value below which `fraction` (0..1) of the sorted values lie, by the nearest-rank rule.
double percentile(std::vector<double> values, double fraction);
// Resident memory of this process in megabytes, now and at its highest; 0 when unknown.
double residentMegabytes();
double peakResidentMegabytes();
// The summary and the resident memory as one line.
std::string describe(const FrameSummary& s);

} // namespace engine
