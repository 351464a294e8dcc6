// The halo's guard against the ground: the depth of a flat plane under every pixel.
#include "platform/gl/LampGlow.h"

#include "platform/gl/CameraMatrices.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

TEST(LampGlow, ThePlaneDepthOnScreenIsTheDepthOfThePlaneUnderEachPixel) {
    struct Case {
        Vec3 eye, euler;
    };
    const Case cases[] = {{{3, 2, -10}, {4, 0, 0}},           // a cockpit, looking a little down
                          {{34120, 2.5f, 2600}, {3, 200, 0}}, // tens of kilometres out
                          {{-40, 300, 20}, {35, 130, 0}},     // high in the fly-in
                          {{0, 0.6f, 0}, {-5, 270, 2}}};      // low, looking up a little, rolled
    for (const Case& c : cases) {
        const engine::CameraView view =
            engine::cameraView(c.eye, engine::quatFromEuler(c.euler), 60, 16.0f / 9.0f, 0.3f, 20000, 720);
        const Vec3 plane = engine::planeDepthOnScreen(view, 0.15f);
        int seen = 0;
        for (float x = -800; x <= 800; x += 37)
            for (float z = -800; z <= 800; z += 41) {
                // as the shaders see it: from the camera, with the view's turn and projection
                const glm::vec4 clip = view.eyeViewProjection * glm::vec4(x, 0.15f - c.eye.y, z, 1);
                if (clip.w <= 0.3f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w)
                    continue; // not on the screen
                ++seen;
                const float depth = clip.z / clip.w;
                EXPECT_NEAR(plane.x * clip.x / clip.w + plane.y * clip.y / clip.w + plane.z, depth, 2e-6f)
                    << c.eye.x << "," << c.eye.y << " at " << x << "," << z;
            }
        EXPECT_GT(seen, 20) << "the plane is in view";
    }
}

} // namespace
