// The world around the airfield: a sky dome shading from haze at the horizon to blue overhead
// with a glow around the sun, and grass to the horizon. Both are rings of vertices around the
// camera, coloured per vertex (gradient, haze, patches of lighter and darker grass), so a
// frame spends almost nothing per pixel on them: one texture read for the grass detail, and
// none beyond the distance where the detail has faded out.
// The sky comes first, with neither depth test nor depth writes: it is behind everything and
// cheap to paint over. The grass lies 30 cm below y = 0, so anything a scene lays on the ground
// is drawn over it; it comes after the opaque meshes, tested against them, so the grass under
// pavement is never shaded.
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
    // The sky over the frame's clear colour (the haze), before anything else.
    void drawSky(const CameraView& view, const Environment& env, RenderStats& stats);
    // The grass, after the opaque meshes.
    void drawGround(const CameraView& view, const Environment& env, RenderStats& stats);

private:
    struct Rings {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    void buildRings(Rings& rings, int ringCount, int segments, bool dome);

    GlProgram skyProgram_, grassProgram_, farGrassProgram_;
    Rings dome_, ground_;
    GLsizei detailIndices_ = 0; // the ground's first indices, the bands within the detail distance
    GLuint grassTexture_ = 0;
};

} // namespace engine
