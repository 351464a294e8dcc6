// The texture cache's limit on new uploads a frame, in a real GL ES context (Xvfb where there is
// a display, else SDL's offscreen driver): what does not fit waits, reads white meanwhile, and
// every picture is up after a few frames.
#include "engine/render/Texture.h"
#include "platform/desktop/Window.h"
#include "platform/gl/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct UploadCase {
    const char* what;
    size_t limit;              // texels a frame, 0 for none
    std::vector<int> widths;   // of square pictures, in the order a frame asks for them
    std::vector<int> perFrame; // pictures uploaded in each frame until none waits
};

void PrintTo(const UploadCase& c, std::ostream* os) {
    *os << c.what;
}

class TextureUpload : public ::testing::TestWithParam<UploadCase> {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowSettings settings;
        settings.width = 64;
        settings.height = 64;
        settings.hidden = true;
        settings.resizable = false;
        settings.vsync = false;
        window_ = engine::Window::open(settings, problem_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_)
            GTEST_SKIP() << "no GL ES context: " << problem_;
    }

    static inline engine::Window* window_ = nullptr;
    static inline std::string problem_;
};

TEST_P(TextureUpload, WhatDoesNotFitWaitsForTheNextFrames) {
    const UploadCase& c = GetParam();
    engine::TextureCache cache;
    cache.limitUploads(c.limit);
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int width : c.widths)
        pictures.push_back(std::make_shared<engine::Texture>(width, width));
    std::vector<bool> up(pictures.size(), false);
    std::vector<int> perFrame;
    for (int frame = 0; frame < 10; ++frame) {
        cache.beginFrame();
        int uploaded = 0;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const bool nowUp = cache.get(pictures[i]) != cache.white();
            EXPECT_TRUE(nowUp || !up[i]) << "picture " << i << " went white again in frame " << frame;
            uploaded += nowUp && !up[i];
            up[i] = nowUp;
        }
        perFrame.push_back(uploaded);
        if (!cache.deferred())
            break;
    }
    EXPECT_EQ(perFrame, c.perFrame);
    EXPECT_EQ(std::count(up.begin(), up.end(), false), 0) << "pictures still waiting";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TextureUpload,
    ::testing::Values(UploadCase{"NoLimit", 0, {256, 256, 512}, {3}},
                      UploadCase{"AllFit", 512 * 512, {256, 256, 256}, {3}},
                      UploadCase{"OneAFrame", 100000, {256, 256, 256}, {1, 1, 1}},
                      UploadCase{"TheFirstGoesUpThoughTooLarge", 256 * 256, {1024, 128, 128}, {1, 2}},
                      UploadCase{"ASmallOneFillsWhatALargeOneLeaves", 300 * 300, {256, 512, 64}, {2, 1}}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
