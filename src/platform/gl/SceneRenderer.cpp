#include "platform/gl/SceneRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "platform/gl/DecalLayers.h"
#include "platform/gl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// --- shaders ----------------------------------------------------------------------------------

constexpr const char* kAirFunctions = R"(
uniform vec3 uCamera;
uniform vec3 uHaze;
uniform float uHazeDistance;
float hazeAmount(float d) { float k = d / uHazeDistance; return 1.0 - exp(-k * k); }
)";

// The surface shaders come in variants (see variantIndex) picked by #defines: KIND (the
// SurfaceKind), TEXTURED and HAZE_PER_PIXEL. A variant does only what its surfaces need: in
// software every instruction is paid per pixel, and a shader that may discard loses the depth
// test before shading, so only textured opaque surfaces (cut-outs) may discard.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
#if KIND == 0
out vec3 vLight;
#endif
#if TEXTURED || KIND == 5
out vec2 vUv;
#endif
#if HAZE_PER_PIXEL
out vec3 vEye;
#else
out float vHaze;
#endif
out vec4 vColor;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 eye = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p)) - uCamera; // from the camera
#if KIND == 0
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    // the cofactor matrix keeps normals upright under unequal scales
    vec3 n = normalize(cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z);
    // flat shapes are seen from either side: light the side that faces the camera
    if (dot(n, eye) > 0.0) n = -n;
    // lit per vertex: the fragments, the costly part in software, only multiply
    vLight = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0);
#endif
#if TEXTURED || KIND == 5
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
#endif
#if HAZE_PER_PIXEL
    vEye = eye;
#else
    vHaze = hazeAmount(length(eye));
#endif
    vColor = aColor;
    gl_Position = uViewProjection * vec4(eye, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
#if TEXTURED
uniform sampler2D uTexture;
#endif
#if TEXTURED || KIND == 5
in vec2 vUv;
#endif
#if KIND == 0
in vec3 vLight;
#endif
#if HAZE_PER_PIXEL
in vec3 vEye;
#else
in float vHaze;
#endif
in vec4 vColor;
out vec4 outColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
#if HAZE_PER_PIXEL
    float haze = hazeAmount(length(vEye));
#else
    float haze = vHaze;
#endif
#if KIND == 0 || KIND == 1
#if TEXTURED
    if (base.a < 0.5) discard;
#endif
#if KIND == 0
    vec3 c = base.rgb * vLight;
#else
    vec3 c = base.rgb;
#endif
    outColor = vec4(mix(c, uHaze, haze), 1.0);
#elif KIND == 2
    outColor = vec4(mix(base.rgb, uHaze, haze * 0.4), 1.0);
#elif KIND == 3
    outColor = vec4(mix(base.rgb, uHaze, haze), base.a);
#elif KIND == 5
    // blended as destination x (1 + this): round, soft-edged, fading into the haze
    vec2 d = vUv * 2.0 - 1.0;
    float pool = 1.0 - smoothstep(0.2, 1.0, dot(d, d));
    outColor = vec4(base.rgb * base.a * pool * (1.0 - haze), 1.0);
#else
    outColor = vec4(base.rgb * base.a * 2.0 * (1.0 - haze * 0.5), 1.0);
#endif
}
)";

constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
out vec3 vEye;
out vec2 vUv;
out vec4 vColor;
void main() {
    vEye = aPosition - uCamera;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(vEye, 1.0);
}
)";

const std::string kLineFragment = std::string(kAirFunctions) + R"(
uniform sampler2D uTexture;
in vec3 vEye;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    outColor = vec4(mix(c.rgb, uHaze, hazeAmount(length(vEye))), c.a);
}
)";

// --- instances --------------------------------------------------------------------------------

constexpr float kFinePixels = 60;       // round shapes larger than this on screen get full detail
constexpr float kMediumPixels = 12;     // ... then medium, smaller ones the coarsest
constexpr float kLightMinPixels = 1.2f; // lights stay at least this large, so far lamps still show
constexpr float kCullPixels = 0.25f;    // lit surfaces smaller than this are not drawn
// Haze interpolated between vertices is off by at most (size / haze distance)^2 / 4: under 1/255
// for shapes up to some 300 m across at the shortest haze distance. Larger ones (runways, long
// taxiways) get it per pixel.
constexpr float kHazePerVertexRadius = 150;
constexpr float kHaloScale = 2.5f;     // a lamp's halo is this many times the lamp's size...
constexpr float kHaloMinPixels = 2.5f; // ...plus this many pixels, on a 720-pixel high screen
constexpr float kFlareStrength = 2;    // a flare's glow at its middle, times its tint

bool isRound(BuiltinMesh m) {
    return m == BuiltinMesh::Sphere || m == BuiltinMesh::Cylinder || m == BuiltinMesh::Cone ||
           m == BuiltinMesh::Disc;
}

Color surfaceColor(const Material& m, SurfaceKind kind) {
    if (kind == SurfaceKind::Emissive && m.hasColor("_EmissionColor"))
        return m.color("_EmissionColor");
    if (kind == SurfaceKind::Additive && m.hasColor("_TintColor"))
        return m.color("_TintColor");
    return m.color("_Color");
}

void setAir(const GlProgram& p, const CameraView& view, const Environment& env) {
    glUniform3fv(p.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(p.uniform("uHaze"), 1, glm::value_ptr(env.haze));
    glUniform1f(p.uniform("uHazeDistance"), env.hazeDistance);
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.eyeViewProjection));
}

} // namespace

SurfaceKind surfaceKind(const std::string& shader) {
    if (shader == "Unlit/Color" || shader == "Unlit/Texture")
        return SurfaceKind::Unlit;
    if (shader == "Emissive")
        return SurfaceKind::Emissive;
    if (shader == "Unlit/Transparent" || shader == "UI/Default")
        return SurfaceKind::Transparent;
    if (shader == "Particles/Additive")
        return SurfaceKind::Additive;
    if (shader == "Light/Pool")
        return SurfaceKind::Pool;
    return SurfaceKind::Lit;
}

SceneRenderer::~SceneRenderer() {
    for (auto& levels : meshes_)
        for (auto& m : levels)
            if (m.vao) {
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vertices);
                glDeleteBuffers(1, &m.indices);
            }
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineBuffer_);
}

bool SceneRenderer::init(const FontFiles& fonts, std::string& problem) {
    if (!buildMeshPrograms(problem) || !skyGround_.init(problem) || !markings_.init(fonts.bold, problem) ||
        !glow_.init(problem) || !lineProgram_.build(kLineVertex, kLineFragment.c_str(), problem))
        return false;
    instances_.create();
    buildMeshes();

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(LineVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    return true;
}

size_t SceneRenderer::variantIndex(SurfaceKind kind, bool textured, bool hazePerPixel) {
    return (static_cast<size_t>(kind) * 2 + textured) * 2 + hazePerPixel;
}

bool SceneRenderer::buildMeshPrograms(std::string& problem) {
    for (int kind = 0; kind < kSurfaceKinds; ++kind)
        for (bool textured : {false, true})
            for (bool hazePerPixel : {false, true}) {
                const std::string defines = "#define KIND " + std::to_string(kind) + "\n#define TEXTURED " +
                                            std::to_string(textured) + "\n#define HAZE_PER_PIXEL " +
                                            std::to_string(hazePerPixel) + "\n" + kAirFunctions;
                GlProgram& p =
                    meshPrograms_[variantIndex(static_cast<SurfaceKind>(kind), textured, hazePerPixel)];
                if (!p.build((defines + kMeshVertex).c_str(), (defines + kMeshFragment).c_str(), problem))
                    return false;
            }
    return true;
}

void SceneRenderer::buildMeshes() {
    for (int m = 0; m < static_cast<int>(BuiltinMesh::Count); ++m) {
        const auto mesh = static_cast<BuiltinMesh>(m);
        for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
            if (detail > 0 && !isRound(mesh))
                break;
            const MeshData data = buildMesh(mesh, detail);
            GpuMesh& g = meshes_[static_cast<size_t>(m)][static_cast<size_t>(detail)];
            g.closed = mesh != BuiltinMesh::Quad && mesh != BuiltinMesh::Quad3 &&
                       mesh != BuiltinMesh::Plane && mesh != BuiltinMesh::Disc && mesh != BuiltinMesh::Slab;
            g.parts = data.parts;
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vertices);
            glGenBuffers(1, &g.indices);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                         GL_STATIC_DRAW);
            const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            for (GLuint a = 3; a <= 7; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            glBindVertexArray(0);
        }
    }
}

bool SceneRenderer::render(Runtime& runtime, Vec2 viewport, TextureCache& textures, RenderStats& stats,
                           CameraView& view) {
    glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::main(runtime);
    if (!camera || viewport.x < 1 || viewport.y < 1) {
        glClearColor(0.1f, 0.12f, 0.14f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    }
    environment_ = environmentFor(Lighting::of(runtime));
    glClearColor(environment_.haze.r, environment_.haze.g, environment_.haze.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); // what the sky and the grass leave is haze
    const Transform& t = camera->transform();
    view = cameraView(t.position(), t.rotation(), camera->fieldOfView, viewport.x / viewport.y,
                      camera->nearClip, camera->farClip, viewport.y);

    for (auto& [key, list] : batches_)
        list.clear(); // kept with their room: most batches come again next frame
    starts_.clear();
    lines_.clear();
    glow_.clear();
    whiteTexture_ = textures.white();
    collect(runtime.scene(), view, textures, runtime.clock().time());

    uploadInstances();
    skyGround_.drawSky(view, environment_, stats);
    drawBatches(view, stats, false);
    markings_.update(runtime.scene().name(), runtime.scenes().contentDir());
    if (const auto next = runtime.scenes().backgroundLoads(); !next.empty())
        markings_.prepare(next.front(), runtime.scenes().contentDir());
    markings_.draw(view, environment_, stats);
    skyGround_.drawGround(view, environment_, stats);
    drawBatches(view, stats, true);
    drawLines(view, textures, stats);
    glow_.draw(view, environment_, stats);
    return true;
}

void SceneRenderer::collect(const Scene& scene, const CameraView& view, TextureCache& textures, double time) {
    drawList_.update(scene, time);
    for (const DrawList::Entry& e : drawList_.entries()) {
        if (!e.object->activeInHierarchy() || e.object->destroyed())
            continue;
        if (e.mesh && e.mesh->enabled())
            addMesh(*e.mesh, drawList_.animation(e), view, textures);
        else if (e.line && e.line->enabled()) {
            const Mat4* animation = drawList_.animation(e);
            lines_.push_back({e.line, animation ? *animation * e.object->transform().localToWorld()
                                                : e.object->transform().localToWorld()});
        }
    }
}

void SceneRenderer::addMesh(const MeshRenderer& renderer, const Mat4* animation, const CameraView& view,
                            TextureCache& textures) {
    if (renderer.materials.empty() || !renderer.inDrawBand(view.position))
        return;
    const BuiltinMesh mesh = builtinMesh(renderer.mesh);
    Mat4 m = renderer.transform().localToWorld();
    if (animation)
        m = *animation * m;
    const Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    const Vec3 centre(m[3]);
    const float radius = meshRadius(mesh) * std::max({scale.x, scale.y, scale.z});
    if (radius <= 0 || !view.sphereVisible(centre, radius))
        return;
    const float pixels = view.pixelRadius(centre, radius);
    const int detail = !isRound(mesh) ? 0 : pixels > kFinePixels ? 0 : pixels > kMediumPixels ? 1 : 2;
    const size_t parts = meshes_[static_cast<size_t>(mesh)][static_cast<size_t>(detail)].parts.size();
    // material i draws part i; materials beyond the parts draw the last one again
    for (size_t i = 0; i < renderer.materials.size(); ++i)
        addPart(renderer.materials[i], {static_cast<int>(mesh), detail, std::min(i, parts - 1)},
                {m, centre, radius, pixels}, textures);
}

void SceneRenderer::addPart(const Material& material, PartKey part, Placed placed, TextureCache& textures) {
    const SurfaceKind kind = surfaceKind(material.shader);
    if (kind == SurfaceKind::Additive && !material.mainTexture) { // a flare is all glow
        const Color tint = surfaceColor(material, kind);
        glow_.add(placed.centre, placed.radius, Vec3(tint.r, tint.g, tint.b) * (tint.a * kFlareStrength), 0);
        return;
    }
    if (kind == SurfaceKind::Emissive && environment_.lampGlow > 0) {
        const Color lamp = surfaceColor(material, kind);
        glow_.add(placed.centre, placed.radius * kHaloScale,
                  Vec3(lamp.r, lamp.g, lamp.b) * environment_.lampGlow, kHaloMinPixels);
    }
    Mat4& m = placed.toWorld;
    const float pixels = placed.pixels;
    const bool light = kind == SurfaceKind::Emissive || kind == SurfaceKind::Additive;
    if (light && pixels < kLightMinPixels) {
        const float grow = kLightMinPixels / std::max(pixels, 1e-4f);
        for (int c = 0; c < 3; ++c)
            m[c] *= grow;
    } else if (!light && pixels < kCullPixels) {
        return;
    }
    const Color c = surfaceColor(material, kind);
    const GLuint texture = textures.get(material.mainTexture);
    const bool opaque = kind == SurfaceKind::Lit || kind == SurfaceKind::Unlit;
    if (opaque && texture == whiteTexture_ && c.a < 0.5f)
        return; // an opaque surface's cut-out test, which its shader makes only for textures
    Instance instance;
    const Mat4 rows = glm::transpose(m);
    for (int r = 0; r < 3; ++r)
        instance.rows[r] = rows[r];
    instance.color = {c.r, c.g, c.b, c.a};
    instance.uvTransform = {material.mainTextureScale, material.mainTextureOffset};
    const BatchKey key{material.decalLayer,
                       static_cast<int>(kind),
                       placed.radius > kHazePerVertexRadius,
                       part.mesh,
                       part.detail,
                       static_cast<int>(part.part),
                       texture};
    batches_[key].push_back(instance);
}

void SceneRenderer::setSurfaceUniforms(const GlProgram& p, const CameraView& view) {
    setAir(p, view, environment_);
    glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(environment_.sunDirection));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(environment_.sunColor));
    glUniform3fv(p.uniform("uSkyAmbient"), 1, glm::value_ptr(environment_.skyAmbient));
    glUniform3fv(p.uniform("uGroundAmbient"), 1, glm::value_ptr(environment_.groundAmbient));
    glUniform1i(p.uniform("uTexture"), 0);
}

void SceneRenderer::uploadInstances() {
    // one buffer for all instances, batches in kind order (opaque first, then blended)
    all_.clear();
    starts_.clear();
    for (auto it = batches_.begin(); it != batches_.end();) {
        if (it->second.empty()) { // not drawn this frame
            it = batches_.erase(it);
            continue;
        }
        starts_.emplace_back(&it->first, all_.size());
        all_.insert(all_.end(), it->second.begin(), it->second.end());
        ++it;
    }
    if (!all_.empty())
        instances_.upload(std::as_bytes(std::span(all_)));
}

void SceneRenderer::drawBatches(const CameraView& view, RenderStats& stats, bool blendedPass) {
    if (starts_.empty())
        return;
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CW); // the meshes wind outward-clockwise as seen through the left-handed view
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    int currentKind = -1, currentLayer = -1;
    const GlProgram* current = nullptr;
    for (size_t b = 0; b < starts_.size(); ++b) {
        const BatchKey& key = *starts_[b].first;
        const size_t first = starts_[b].second;
        const size_t count = (b + 1 < starts_.size() ? starts_[b + 1].second : all_.size()) - first;
        const auto kind = static_cast<SurfaceKind>(key.kind);
        const bool blended =
            kind == SurfaceKind::Transparent || kind == SurfaceKind::Additive || kind == SurfaceKind::Pool;
        if (blended != blendedPass)
            continue;
        if (key.decalLayer != currentLayer) {
            currentLayer = key.decalLayer;
            useDecalLayer(currentLayer);
        }
        if (key.kind != currentKind) {
            currentKind = key.kind;
            glDepthMask(blended ? GL_FALSE : GL_TRUE);
            if (blended) {
                glEnable(GL_BLEND);
                if (kind == SurfaceKind::Additive)
                    glBlendFunc(GL_ONE, GL_ONE);
                else if (kind == SurfaceKind::Pool)
                    glBlendFunc(GL_DST_COLOR, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
        }
        const GlProgram& program =
            meshPrograms_[variantIndex(kind, key.texture != whiteTexture_, key.hazePerPixel)];
        if (&program != current) {
            current = &program;
            program.use();
            setSurfaceUniforms(program, view);
        }
        const GpuMesh& mesh = meshes_[static_cast<size_t>(key.mesh)][static_cast<size_t>(key.detail)];
        if (mesh.closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, key.texture);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        const size_t base = first * sizeof(Instance);
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + a * 16));
        const MeshPart& part = mesh.parts[static_cast<size_t>(key.part)];
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_SHORT,
                                reinterpret_cast<void*>(part.firstIndex * sizeof(uint16_t)),
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.instances += count;
        stats.triangles += count * static_cast<size_t>(part.indexCount / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    useDecalLayer(0);
}

void SceneRenderer::drawLines(const CameraView& view, TextureCache& textures, RenderStats& stats) {
    if (lines_.empty())
        return;
    lineVertices_.clear();
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const auto& l : lines_) {
        const size_t start = lineVertices_.size();
        appendLine(*l.line, l.toWorld, view.position, lineVertices_);
        ranges.emplace_back(start, lineVertices_.size() - start);
    }
    if (lineVertices_.empty())
        return;
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    if (lineVertices_.size() > lineCapacity_) {
        lineCapacity_ = lineVertices_.size() * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity_ * sizeof(LineVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)),
                    lineVertices_.data());
    lineProgram_.use();
    setAir(lineProgram_, view, environment_);
    glUniform1i(lineProgram_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (ranges[i].second == 0)
            continue;
        const Material& material = lines_[i].line->material;
        glBindTexture(GL_TEXTURE_2D, textures.get(material.mainTexture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(ranges[i].first),
                     static_cast<GLsizei>(ranges[i].second));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine
