/*
 * Collects halos on the CPU and draws them in one instanced call, the vertex shader turning each
 * into a quad facing the camera. init() must succeed before draw(). draw() leaves the list as it
 * is, so halos stay until clear(). planeDepthOnScreen() supplies the depth of a plane just above
 * the ground, and the shader pulls halos in front of it.
 */
#include "platform/gl/LampGlow.h"

#include "platform/gl/CameraMatrices.h"
#include "platform/gl/Environment.h"
#include "platform/gl/SceneRenderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Just above the paint on the pavement: a halo stays in front of everything lying on the ground.
constexpr float kGroundTop = 0.15f;

// The size is worked out in pixels and turned back into world units: radius 0.5 at distance 100
// with 1000 pixels per unit is 5 pixels, plus 2 minimum pixels at scale 1 makes 7, so r = 0.7.
// Positions are relative to the camera, so uViewProjection must carry no camera translation. Haze
// takes at most 60% of the colour.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aColorMinPixels;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uPixelsPerUnit; // at a distance of one unit
uniform float uPixelScale;    // screen height / 720
uniform vec3 uGroundDepth;
uniform float uHazeDistance;
out vec2 vCorner;
out vec3 vColor;
void main() {
    vec3 toCamera = uCamera - aCentreRadius.xyz; // exact: both are floats of the same size
    float d = max(length(toCamera), 0.01);
    // the lamp's own size plus a few pixels: far away it shrinks to a point that stays visible
    float pixels = aCentreRadius.w * uPixelsPerUnit / d + aColorMinPixels.w * uPixelScale;
    float r = pixels * d / uPixelsPerUnit;
    // a little towards the camera, so the lamp's own housing does not cut the halo
    vec3 p = -toCamera + (uRight * aCorner.x + uUp * aCorner.y) * r + toCamera / d * min(r, d * 0.5);
    vec4 clip = uViewProjection * vec4(p, 1.0);
    float ground = dot(uGroundDepth, vec3(clip.xy / clip.w, 1.0));
    clip.z = min(clip.z, ground * clip.w);
    gl_Position = clip;
    float k = d / uHazeDistance;
    vColor = aColorMinPixels.rgb * (1.0 - 0.6 * (1.0 - exp(-k * k)));
    vCorner = aCorner;
}
)";

// q is 1 at the middle and 0 on the unit circle; the quad's corners outside it are discarded. The
// middle gets 0.55 + 0.9 = 1.45 times the colour.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec3 vColor;
out vec4 outColor;
void main() {
    float q = 1.0 - dot(vCorner, vCorner);
    if (q <= 0.0) discard;
    float glow = q * q * 0.55 + pow(q, 12.0) * 0.9; // a wide soft glow round a bright core
    outColor = vec4(vColor * glow, 1.0);
}
)";

} // namespace

Vec3 planeDepthOnScreen(const CameraView& view, float height) {
    // a screen point (x, y, z) lies on the plane where the plane, carried back through the
    // inverse projection, vanishes: q . (x, y, z, 1) = 0
    // (with the plane relative to the camera, as the shaders see the world)
    const glm::vec4 q = glm::transpose(glm::inverse(view.eyeViewProjection)) *
                        glm::vec4(0, 1, 0, -(height - view.position.y));
    if (std::abs(q.z) < 1e-12f)
        return {0, 0, 1}; // seen edge-on: the plane hides nothing
    // q.x x + q.y y + q.z z + q.w = 0 solved for z; the division is why a q.z near zero is handled
    // first.
    return {-q.x / q.z, -q.y / q.z, -q.w / q.z};
}

LampGlow::~LampGlow() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &corners_);
}

bool LampGlow::init(std::string& problem) {
    if (!program_.build(kVertex, kFragment, problem))
        return false;
    // Four corners in triangle strip order, spanning -1..1 so that the fragment shader can use
    // them as distance from the middle.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    instances_.create();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array records this buffer's name, so create() has to come first. Later uploads
    // may reallocate the storage under the same name without setting the attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    // Attributes 1 and 2 are the two vec4 of a Halo, at bytes 0 and 16; the divisor advances them
    // once per halo rather than per corner.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Halo),
                              reinterpret_cast<void*>((a - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

void LampGlow::add(Vec3 centre, float radius, Vec3 color, float minPixels) {
    halos_.push_back({{centre, radius}, {color, minPixels}});
}

void LampGlow::draw(const CameraView& view, const Environment& env, RenderStats& stats) {
    if (halos_.empty())
        return;
    instances_.upload(std::as_bytes(std::span(halos_)));
    program_.use();
    // glm indexes by column first, so these pick the first and second rows of the view rotation:
    // the camera's right and up in world space.
    const Vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    const Vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.eyeViewProjection));
    glUniform3fv(program_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(program_.uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(program_.uniform("uUp"), 1, glm::value_ptr(up));
    glUniform1f(program_.uniform("uPixelsPerUnit"), view.pixelsPerUnitAtOne());
    glUniform1f(program_.uniform("uPixelScale"), view.viewportHeight / 720.0f);
    glUniform3fv(program_.uniform("uGroundDepth"), 1, glm::value_ptr(planeDepthOnScreen(view, kGroundTop)));
    glUniform1f(program_.uniform("uHazeDistance"), env.hazeDistance);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Halos are tested against the scene's depth but write none, so they do not hide one another.
    // Adding makes their order irrelevant.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(halos_.size()));
    ++stats.drawCalls;
    stats.triangles += 2 * halos_.size();
    glBindVertexArray(0);
    // Blending and depth writes are put back, as a later depth clear would do nothing with the
    // mask off. The depth function and disabled culling stay as set here.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace engine
