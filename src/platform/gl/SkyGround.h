// The world around the airfield: a sky dome shading from haze at the horizon to blue overhead
// with a glow around the sun, and grass to the horizon. Both are rings of vertices around the
// camera, coloured per vertex (gradient, haze, patches of lighter and darker grass), so a
// frame spends almost nothing per pixel on them: one texture read for the grass detail.
// The grass lies 30 cm below y = 0, so anything a scene lays on the ground is drawn over it.
#pragma once

#include "platform/gl/CameraMatrices.h"
#include "platform/gl/GlProgram.h"

#include <GLES3/gl3.h>
#include <string>

namespace engine {

struct Environment;
struct RenderStats;

class SkyGround {
public:
    static constexpr float kGrassLevel = -0.3f;

    SkyGround() = default;
    ~SkyGround();
    SkyGround(const SkyGround&) = delete;
    SkyGround& operator=(const SkyGround&) = delete;

    bool init(std::string& problem);
    // After the opaque meshes, so that the grass under pavement and the sky behind it are skipped.
    void drawGround(const CameraView& view, const Environment& env, RenderStats& stats);
    void drawSky(const CameraView& view, const Environment& env, RenderStats& stats);

private:
    struct Rings {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    void buildRings(Rings& rings, int ringCount, int segments, bool dome);

    GlProgram skyProgram_, grassProgram_;
    Rings dome_, ground_;
    GLuint grassTexture_ = 0;
};

} // namespace engine
