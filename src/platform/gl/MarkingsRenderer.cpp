#include "platform/gl/MarkingsRenderer.h"

#include "airport/AirportLayout.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "platform/gl/AirportMarkings.h"
#include "platform/gl/CameraMatrices.h"
#include "platform/gl/DecalLayers.h"
#include "platform/gl/Environment.h"
#include "platform/gl/Mipmaps.h"
#include "platform/gl/SceneRenderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye; // the camera, in the markings' own frame
out vec3 vEye;
out vec2 vUv;
out vec4 vColor;
void main() {
    vEye = aPosition - uEye;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(vEye, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D uAtlas;
uniform vec3 uHaze;
uniform float uHazeDistance;
uniform vec3 uLight;
in vec3 vEye;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    float letter = texture(uAtlas, abs(vUv)).a;
    float alpha = vUv.x < 0.0 ? 1.0 : letter; // plain paint has no letter to read
    if (alpha < 0.02) discard;
    float k = length(vEye) / uHazeDistance;
    vec3 c = mix(vColor.rgb * uLight, uHaze, 1.0 - exp(-k * k));
    outColor = vec4(c, alpha * vColor.a);
}
)";

// By marking layer: the paint over every pavement layer; a sign's body, then on its face the
// panel, the frame and the letters in turn.
constexpr std::array<int, static_cast<size_t>(MarkingLayer::Count)> kDecalLayers = {kPaintLayer, 0, 1, 2, 3};
// Cells of this size on a side are drawn or left out as a whole: small enough that most of an
// airport is out of view from the ground, large enough that the cells are few to test.
constexpr float kCellSize = 250;

} // namespace

MarkingsRenderer::~MarkingsRenderer() {
    if (making_.valid())
        making_.wait(); // the thread writes into the atlas
    release(current_);
    release(next_);
}

void MarkingsRenderer::release(Built& built) {
    glDeleteTextures(1, &built.texture);
    glDeleteVertexArrays(1, &built.vao);
    glDeleteBuffers(1, &built.buffer);
    glDeleteBuffers(1, &built.indices);
    built = {};
}

bool MarkingsRenderer::init(const std::filesystem::path& signFont, std::string& problem) {
    if (!program_.build(kVertex, kFragment, problem))
        return false;
    fontLoaded_ = !signFont.empty() && atlas_.load(signFont, signFont, problem);
    if (!fontLoaded_)
        log().error("no font for the airport signs: " + problem);
    problem.clear();
    return true;
}

std::string MarkingsRenderer::keyOf(const std::string& sceneName, const std::filesystem::path& contentDir) {
    return (contentDir / sceneName).string();
}

void MarkingsRenderer::update(const std::string& sceneName, const std::filesystem::path& contentDir) {
    if (keyOf(sceneName, contentDir) == current_.key)
        return;
    prepare(sceneName, contentDir);
    if (making_.valid())
        takeMade(); // a scene loaded at once waits for its markings
    std::swap(current_, next_);
    release(next_); // the scene before is gone
}

void MarkingsRenderer::prepare(const std::string& sceneName, const std::filesystem::path& contentDir) {
    const std::string key = keyOf(sceneName, contentDir);
    if (key == current_.key || key == next_.key)
        return;
    if (making_.valid() && makingKey_ != key)
        making_.get(); // made for a scene no longer coming: the atlas is free again
    if (!making_.valid()) {
        start(sceneName, contentDir);
    } else if (isReady(making_)) {
        takeMade();
        framesToWarm_ = 2;
    }
}

void MarkingsRenderer::start(const std::string& sceneName, const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / "airports" / (sceneName + ".json");
    std::error_code ec;
    if (sceneName.empty() || !fontLoaded_ || !std::filesystem::exists(file, ec)) {
        release(next_);
        next_.key = keyOf(sceneName, contentDir); // nothing to draw
        return;
    }
    makingKey_ = keyOf(sceneName, contentDir);
    making_ = startInBackground([file, this] { return make(file, atlas_); });
}

MarkingsRenderer::Made MarkingsRenderer::make(const std::filesystem::path& file, FontAtlas& atlas) {
    Made made;
    const auto layout = airport::readAirportLayout(file, made.error);
    if (!layout)
        return made;
    atlas.clear(); // the texture holds this airport's letters only
    // the markings' own frame: the airport's centre, to the metre
    made.origin = glm::round(layout->centre.value_or(Vec2(0, 0)));
    const MarkingLayers layers = buildAirportMarkings(*layout, atlas, made.origin);
    made.cells = GroundCells(kCellSize);
    std::vector<Vec3> corners;
    for (size_t i = 0; i < layers.size(); ++i) {
        corners.clear();
        for (const MarkingVertex& v : layers[i])
            corners.push_back(v.position);
        made.cells.addLayer(corners, static_cast<uint32_t>(made.vertices.size()));
        made.vertices.insert(made.vertices.end(), layers[i].begin(), layers[i].end());
    }
    bool restarted = false;
    made.atlas = FontAtlas::image(atlas.takePatches(restarted));
    return made;
}

void MarkingsRenderer::takeMade() {
    const Made made = making_.get();
    release(next_);
    next_.key = makingKey_;
    if (made.error.empty())
        upload(next_, made);
    else
        log().error(made.error);
}

void MarkingsRenderer::upload(Built& into, const Made& made) {
    into.origin = made.origin;
    into.count = static_cast<GLsizei>(made.vertices.size());
    into.cells = made.cells;
    glGenVertexArrays(1, &into.vao);
    glGenBuffers(1, &into.buffer);
    glGenBuffers(1, &into.indices);
    glBindVertexArray(into.vao);
    glBindBuffer(GL_ARRAY_BUFFER, into.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(made.vertices.size() * sizeof(MarkingVertex)),
                 made.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MarkingVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MarkingVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MarkingVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MarkingVertex, color)));
    glBindVertexArray(0);
    glGenTextures(1, &into.texture);
    glBindTexture(GL_TEXTURE_2D, into.texture);
    // letters are seen small and slanted: mip levels
    uploadMipmapped(made.atlas, FontAtlas::kSize, FontAtlas::kSize, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void MarkingsRenderer::draw(const CameraView& view, const Environment& env, RenderStats& stats) {
    drawBuilt(current_, &view, view, env, stats);
    if (framesToWarm_ == 0 || --framesToWarm_ > 0)
        return;
    // the markings made for the next scene, drawn into one pixel a frame after their upload: the
    // software rasteriser readies its shaders for them in a frame of the load, not in the
    // airport's first. Every cell: this scene's camera may see none of the next one's.
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    RenderStats unseen;
    drawBuilt(next_, nullptr, view, env, unseen);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissored)
        glDisable(GL_SCISSOR_TEST);
}

void MarkingsRenderer::chooseCells(Built& built, const CameraView* cull) {
    const Vec3 origin(built.origin.x, 0, built.origin.y);
    const std::vector<GroundCells::Sphere>& spheres = built.cells.cells();
    // in place, as the set in view stays the same from frame to frame but for a cell now and then
    bool changed = built.visible.size() != spheres.size();
    built.visible.resize(spheres.size());
    for (size_t c = 0; c < spheres.size(); ++c) {
        const char seen = !cull || cull->sphereVisible(spheres[c].centre + origin, spheres[c].radius);
        changed = changed || seen != built.visible[c];
        built.visible[c] = seen;
    }
    if (!changed)
        return;
    std::vector<uint32_t> indices;
    for (size_t i = 0; i < built.cells.layers(); ++i) {
        const size_t first = indices.size();
        built.cells.appendVisible(i, built.visible, indices);
        built.drawn[i] = {static_cast<GLint>(first), static_cast<GLsizei>(indices.size() - first)};
    }
    glBindVertexArray(built.vao); // the index buffer is the vertex array's
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, built.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

void MarkingsRenderer::drawBuilt(Built& built, const CameraView* cull, const CameraView& view,
                                 const Environment& env, RenderStats& stats) {
    if (built.count == 0)
        return;
    chooseCells(built, cull);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.eyeViewProjection));
    const Vec3 eye = view.position - Vec3(built.origin.x, 0, built.origin.y);
    glUniform3fv(program_.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program_.uniform("uHaze"), 1, glm::value_ptr(env.haze));
    glUniform1f(program_.uniform("uHazeDistance"), env.hazeDistance);
    // paint is lit like the ground it lies on, a sign's face from inside as well after dark
    const Vec3 ground =
        glm::min(Vec3(1), env.skyAmbient * 0.6f + env.sunColor * (0.45f + 0.4f * env.sunDirection.y));
    const Vec3 face = glm::max(ground, Vec3(env.signLight));
    glUniform1i(program_.uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, built.texture);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(built.vao);
    const GLint lightUniform = program_.uniform("uLight");
    for (size_t i = 0; i < built.drawn.size(); ++i) {
        const Built::Range& range = built.drawn[i];
        if (range.count == 0)
            continue;
        useDecalLayer(kDecalLayers[i]);
        const bool onFace = kDecalLayers[i] > 0 && i != static_cast<size_t>(MarkingLayer::Paint);
        glUniform3fv(lightUniform, 1, glm::value_ptr(onFace ? face : ground));
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(range.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<size_t>(range.count / 3);
    }
    glBindVertexArray(0);
    useDecalLayer(0);
    glDisable(GL_BLEND);
}

} // namespace engine
