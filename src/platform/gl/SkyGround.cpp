#include "platform/gl/SkyGround.h"

#include "platform/gl/Environment.h"
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr int kSegments = 48;
constexpr int kGroundRings = 32; // out to about 10 km, where the haze has swallowed it
constexpr float kDomeRadius = 5000;
constexpr float kGrassPeriod = 40;     // world units covered by one tile of grass detail
constexpr float kDetailDistance = 600; // the grass detail fades out towards this distance
constexpr int kGrassTextureSize = 256;
// Elevations of the dome's rings in degrees, close together near the horizon where the colour
// changes. Below -2 degrees the grass covers the view out to where a camera a few hundred metres
// up sees its edge; whatever is left is the frame's clear colour, the haze of the horizon.
constexpr std::array<float, 14> kDomeRings = {-2, -0.5f, 0, 1, 2, 4, 7, 11, 16, 23, 32, 45, 62, 90};

float groundRingRadius(int ring) {
    return ring == 0 ? 0.0f : 1.5f * std::pow(1.33f, static_cast<float>(ring));
}

constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uHaze;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uRadius;
out vec3 vColor;
void main() {
    vec3 d = normalize(aDirection);
    float up = max(d.y, 0.0);
    float sun = max(dot(d, uSunDirection), 0.0);
    vColor = mix(uHaze, uZenith, pow(up, 0.55)) + uSunColor * (pow(sun, 14.0) * 0.16 + pow(sun, 180.0) * 0.25);
    gl_Position = uViewProjection * vec4(d * uRadius, 1.0);
    gl_Position.z = gl_Position.w * 0.99999; // on the far plane, behind everything
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

constexpr const char* kGrassVertex = R"(
layout(location = 0) in vec3 aOffset;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uLevel;
uniform float uHazeDistance;
uniform float uDetailPeriod;
uniform float uDetailDistance;
uniform vec3 uLight;
uniform vec3 uDark;
uniform vec3 uBright;
out vec2 vDetailUv;
out vec3 vColor;
out float vHaze;
out float vDetail;
void main() {
    vec3 world = vec3(uCamera.x + aOffset.x, uLevel, uCamera.z + aOffset.z);
    float d = length(world - uCamera);
    float k = d / uHazeDistance;
    vHaze = 1.0 - exp(-k * k);
    vDetail = clamp(1.0 - d / uDetailDistance, 0.0, 1.0) * 0.35;
    vDetailUv = world.xz / uDetailPeriod;
    // light and dark patches a few hundred metres across, smooth enough to sample per vertex
    vec2 p = world.xz;
    float patches = 0.5 + 0.25 * sin(p.x * 0.0061 + sin(p.y * 0.0043) * 1.7) * sin(p.y * 0.0057 + sin(p.x * 0.0031) * 2.1)
                  + 0.25 * sin(p.x * 0.0173 - p.y * 0.0121 + sin(p.y * 0.011) * 1.3);
    vColor = mix(uDark, uBright, clamp(patches, 0.0, 1.0)) * uLight;
    gl_Position = uViewProjection * vec4(world - uCamera, 1.0);
}
)";

// multisampling reads thin slivers at the horizon outside the triangle: keep the haze in range
constexpr const char* kGrassFragment = R"(
uniform sampler2D uGrass;
uniform vec3 uHaze;
in vec2 vDetailUv;
in vec3 vColor;
in float vHaze;
in float vDetail;
out vec4 outColor;
void main() {
    float detail = texture(uGrass, vDetailUv).r - 0.5;
    outColor = vec4(mix(vColor * (1.0 + detail * vDetail), uHaze, clamp(vHaze, 0.0, 1.0)), 1.0);
}
)";

// Beyond the detail distance: the same without the texture read, whose weight is 0 there.
constexpr const char* kFarGrassFragment = R"(
uniform vec3 uHaze;
in vec3 vColor;
in float vHaze;
out vec4 outColor;
void main() {
    outColor = vec4(mix(vColor, uHaze, clamp(vHaze, 0.0, 1.0)), 1.0);
}
)";

// Tileable value noise on a lattice of `cells` per tile.
float tileNoise(float x, float y, int cells, uint32_t seed) {
    auto hash = [&](int i, int j) {
        uint32_t h = static_cast<uint32_t>((i % cells + cells) % cells) * 73856093u ^
                     static_cast<uint32_t>((j % cells + cells) % cells) * 19349663u ^ seed * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffff) / 65535.0f;
    };
    const float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Clumps and blades of grass, grey around 0.5. RGBA although one channel is read: a software
// rasteriser samples RGBA8 on its fast path, and one channel a sixth slower.
std::vector<uint8_t> grassPixels() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kGrassTextureSize) * kGrassTextureSize * 4);
    for (int y = 0; y < kGrassTextureSize; ++y)
        for (int x = 0; x < kGrassTextureSize; ++x) {
            const float u = static_cast<float>(x) / kGrassTextureSize,
                        v = static_cast<float>(y) / kGrassTextureSize;
            const float detail = 0.45f * tileNoise(u, v, 8, 1) + 0.35f * tileNoise(u, v, 32, 2) +
                                 0.2f * tileNoise(u, v, 128, 3);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kGrassTextureSize + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(detail * 255));
            p[3] = 255;
        }
    return pixels;
}

} // namespace

SkyGround::~SkyGround() {
    for (Rings* r : {&dome_, &ground_}) {
        glDeleteVertexArrays(1, &r->vao);
        glDeleteBuffers(1, &r->vertices);
        glDeleteBuffers(1, &r->indices);
    }
    glDeleteTextures(1, &grassTexture_);
}

bool SkyGround::init(std::string& problem) {
    if (!skyProgram_.build(kSkyVertex, kSkyFragment, problem) ||
        !grassProgram_.build(kGrassVertex, kGrassFragment, problem) ||
        !farGrassProgram_.build(kGrassVertex, kFarGrassFragment, problem))
        return false;
    buildRings(dome_, static_cast<int>(kDomeRings.size()), kSegments, true);
    buildRings(ground_, kGroundRings, kSegments, false);
    // the bands of ground that start inside the detail distance; the rest is far grass
    int detailBands = 0;
    while (detailBands + 1 < kGroundRings && groundRingRadius(detailBands) < kDetailDistance)
        ++detailBands;
    detailIndices_ = detailBands * kSegments * 6;

    const std::vector<uint8_t> pixels = grassPixels();
    glGenTextures(1, &grassTexture_);
    glBindTexture(GL_TEXTURE_2D, grassTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGrassTextureSize, kGrassTextureSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return true;
}

void SkyGround::buildRings(Rings& rings, int ringCount, int segments, bool dome) {
    std::vector<glm::vec3> vertices;
    for (int r = 0; r < ringCount; ++r) {
        // the dome by elevation; the ground by distance, finer close to the camera
        const float elevation = dome ? glm::radians(kDomeRings[static_cast<size_t>(r)]) : 0;
        const float radius = dome ? std::cos(elevation) : groundRingRadius(r);
        for (int s = 0; s <= segments; ++s) {
            const float a =
                2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
            vertices.emplace_back(std::cos(a) * radius, dome ? std::sin(elevation) : 0.0f,
                                  std::sin(a) * radius);
        }
    }
    std::vector<uint16_t> indices;
    const auto row = static_cast<uint16_t>(segments + 1);
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint16_t>(r * row + s);
            indices.insert(indices.end(),
                           {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + row + 1), a,
                            static_cast<uint16_t>(a + row + 1), static_cast<uint16_t>(a + row)});
        }
    rings.count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &rings.vao);
    glGenBuffers(1, &rings.vertices);
    glGenBuffers(1, &rings.indices);
    glBindVertexArray(rings.vao);
    glBindBuffer(GL_ARRAY_BUFFER, rings.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rings.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
}

void SkyGround::drawSky(const CameraView& view, const Environment& env, RenderStats& stats) {
    // first, over the clear colour: cheaper to paint over than to test against anything
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    skyProgram_.use();
    glUniformMatrix4fv(skyProgram_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.eyeViewProjection));
    glUniform3fv(skyProgram_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(skyProgram_.uniform("uHaze"), 1, glm::value_ptr(env.haze));
    glUniform3fv(skyProgram_.uniform("uZenith"), 1, glm::value_ptr(env.zenith));
    glUniform3fv(skyProgram_.uniform("uSunDirection"), 1, glm::value_ptr(env.sunDirection));
    glUniform3fv(skyProgram_.uniform("uSunColor"), 1, glm::value_ptr(env.sunColor));
    glUniform1f(skyProgram_.uniform("uRadius"), std::min(kDomeRadius, view.farClip * 0.5f));
    glBindVertexArray(dome_.vao);
    glDrawElements(GL_TRIANGLES, dome_.count, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void SkyGround::drawGround(const CameraView& view, const Environment& env, RenderStats& stats) {
    if (view.position.y <= kGrassLevel)
        return;
    // after the opaque meshes: the grass under pavement and buildings is never shaded, and
    // nothing after it needs its depth
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    const Vec3 light = env.groundAmbient * 0.5f + env.skyAmbient * 0.5f + env.sunColor * env.sunDirection.y;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, grassTexture_);
    glBindVertexArray(ground_.vao);
    for (const GlProgram* program : {&grassProgram_, &farGrassProgram_}) {
        const GlProgram& p = *program;
        p.use();
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.eyeViewProjection));
        glUniform3fv(p.uniform("uCamera"), 1, glm::value_ptr(view.position));
        glUniform1f(p.uniform("uLevel"), kGrassLevel);
        glUniform1f(p.uniform("uHazeDistance"), env.hazeDistance);
        glUniform1f(p.uniform("uDetailPeriod"), kGrassPeriod);
        glUniform1f(p.uniform("uDetailDistance"), kDetailDistance);
        glUniform3fv(p.uniform("uHaze"), 1, glm::value_ptr(env.haze));
        glUniform3fv(p.uniform("uLight"), 1, glm::value_ptr(light));
        glUniform3fv(p.uniform("uDark"), 1, glm::value_ptr(env.darkGrass));
        glUniform3fv(p.uniform("uBright"), 1, glm::value_ptr(env.brightGrass));
        glUniform1i(p.uniform("uGrass"), 0);
        const bool near = program == &grassProgram_;
        const GLsizei first = near ? 0 : detailIndices_;
        const GLsizei count = near ? detailIndices_ : ground_.count - detailIndices_;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint16_t)));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace engine
