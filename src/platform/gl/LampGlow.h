// The glow round the lights, all in one instanced, additive pass of camera-facing quads: a soft
// halo round each lamp after dark, and the flares (untextured additive discs) at their own
// strength. A lamp's halo is its own size near by and a few pixels across far away, so a distant
// row of lamps still reads as points. The ground in front of a lamp never cuts its halo (the
// halo's depth is kept in front of the ground plane), anything standing before the lamp hides it.
#pragma once

#include "engine/core/Math.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/InstanceBuffer.h"

#include <GLES3/gl3.h>
#include <vector>

namespace engine {

struct CameraView;
struct Environment;
struct RenderStats;

class LampGlow {
public:
    LampGlow() = default;
    ~LampGlow();
    LampGlow(const LampGlow&) = delete;
    LampGlow& operator=(const LampGlow&) = delete;

    bool init(std::string& problem);
    void clear() { halos_.clear(); }
    // A halo of `radius` world units round `centre`, at least `minPixels` in radius on a 720-pixel
    // high screen; `color` is what it adds at its middle.
    void add(Vec3 centre, float radius, Vec3 color, float minPixels);
    void draw(const CameraView& view, const Environment& env, RenderStats& stats);
    size_t count() const { return halos_.size(); }

private:
    struct Halo {
        glm::vec4 centreRadius;
        glm::vec4 colorMinPixels;
    };
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0;
    InstanceBuffer instances_;
    std::vector<Halo> halos_;
};

// The depth (GL's -1..1) of the plane y = height as seen through each point (x, y) of the screen
// (GL's -1..1): a x + b y + c, returned as (a, b, c). A plane's depth is affine across the screen.
Vec3 planeDepthOnScreen(const CameraView& view, float height);

} // namespace engine
