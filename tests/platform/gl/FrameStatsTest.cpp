#include "platform/gl/FrameStats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, MedianAndNinetyNinthPercentile) {
    engine::FrameStats stats;
    for (int i = 1; i <= 100; ++i)
        stats.add(i == 100 ? 50.0 : 10.0, 7);
    const auto s = stats.summary();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.medianMs, 10);
    EXPECT_DOUBLE_EQ(s.p99Ms, 10) << "one slow frame in a hundred is the 100th percentile";
    EXPECT_NEAR(s.fps, 1000.0 * 100 / (99 * 10 + 50), 1e-9);
    EXPECT_DOUBLE_EQ(s.drawCallsPerFrame, 7);
    EXPECT_DOUBLE_EQ(engine::percentile({5, 1, 3}, 0.5), 3);
    EXPECT_DOUBLE_EQ(engine::percentile({}, 0.5), 0);
    EXPECT_GT(engine::residentMegabytes(), 0);
    EXPECT_GE(engine::peakResidentMegabytes(), engine::residentMegabytes());
}

} // namespace
