#include "engine/render/PixelRatioGovernor.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    float device;
    double frameMs;
    int frames;
    float expected;
};

TEST(PixelRatioGovernor, StartsAtTheDevicesRatioCappedAndStepsDownWhileFramesAreSlow) {
    const Case cases[] = {
        {"a phone at 3 starts at 2", 3, 16.7, 600, 2},
        {"a ratio of 1.5 is kept while frames are fast", 1.5f, 16.7, 600, 1.5f},
        {"slow frames: half a step a judged stretch", 3, 40, 60, 1.5f},
        {"slow for long: down to 1, never below", 3, 40, 1000, 1},
        {"a screen below 1 is left as it is", 0.75f, 40, 1000, 0.75f},
        {"stalls (a hidden page) are no frames", 2, 5000, 1000, 2},
        {"a ratio the browser gives as 0 is 1", 0, 40, 1000, 1},
        {"too few frames to judge", 2, 40, 59, 2},
    };
    for (const Case& c : cases) {
        engine::PixelRatioGovernor governor(c.device);
        for (int i = 0; i < c.frames; ++i)
            governor.frameTook(c.frameMs);
        EXPECT_FLOAT_EQ(governor.ratio(), c.expected) << c.what;
    }
}

TEST(PixelRatioGovernor, AFewSlowFramesAmongFastOnesChangeNothing) {
    engine::PixelRatioGovernor governor(2);
    for (int i = 0; i < 600; ++i)
        governor.frameTook(i % 4 == 0 ? 60 : 16.7); // one in four slow: the median is fast
    EXPECT_FLOAT_EQ(governor.ratio(), 2);
}

} // namespace
