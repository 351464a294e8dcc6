// The 3D half of a frame: sky and grass to the horizon with haze, then the scene's mesh
// renderers (built-in shapes, lit by one sun and a sky/ground ambient) and line renderers.
// Equal meshes with equal looks are drawn in one instanced call; instances outside the view are
// culled and round shapes get coarser with distance. Instance data goes to the GPU only when it
// differs from the last frame's.
#pragma once

#include "engine/core/Math.h"
#include "platform/gl/BuiltinMeshes.h"
#include "platform/gl/CameraMatrices.h"
#include "platform/gl/DrawList.h"
#include "platform/gl/Environment.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/InstanceBuffer.h"
#include "platform/gl/LampGlow.h"
#include "platform/gl/LineGeometry.h"
#include "platform/gl/MarkingsRenderer.h"
#include "platform/gl/SkyGround.h"

#include <GLES3/gl3.h>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Camera;
class LineRenderer;
struct Material;
class MeshRenderer;
class Runtime;
class Scene;
class TextureCache;

struct RenderStats {
    size_t drawCalls = 0;
    size_t instances = 0;
    size_t triangles = 0;
};

// How a material is drawn, from its shader name.
// Pool: a lamp's light thrown on what lies under it (a taxi light's on the pavement): it brightens
// each pixel in proportion to the pixel's own colour, most in its middle, nothing at its rim.
enum class SurfaceKind { Lit, Unlit, Emissive, Transparent, Additive, Pool };
constexpr int kSurfaceKinds = 6;
SurfaceKind surfaceKind(const std::string& shader);

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(const FontFiles& fonts, std::string& problem);
    // Draws the scene from its main camera into the bound framebuffer of `viewport` pixels.
    // Returns the camera used (for the layers drawn on the ground), or false without a camera.
    bool render(Runtime& runtime, Vec2 viewport, TextureCache& textures, RenderStats& stats,
                CameraView& view);
    const Environment& environment() const { return environment_; }

private:
    struct Instance {
        glm::vec4 rows[3];
        glm::vec4 color;
        glm::vec4 uvTransform; // scale xy, offset zw
    };
    struct BatchKey {
        int decalLayer; // first: plain surfaces, then each layer over the one below
        int kind;
        bool hazePerPixel; // large enough that haze between its vertices would show
        int mesh, detail, part;
        GLuint texture;
        auto operator<=>(const BatchKey&) const = default;
    };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        std::vector<MeshPart> parts;
        bool closed = true;
    };
    struct PartKey {
        int mesh, detail;
        size_t part;
    };
    struct Placed { // a renderer in the world: its transform, bounding sphere and size on screen
        Mat4 toWorld;
        Vec3 centre;
        float radius, pixels;
    };

    // The surface shaders' variants: by kind, textured or not, haze per vertex or per pixel.
    static size_t variantIndex(SurfaceKind kind, bool textured, bool hazePerPixel);
    bool buildMeshPrograms(std::string& problem);
    void buildMeshes();
    void collect(const Scene& scene, const CameraView& view, TextureCache& textures, double time);
    void addMesh(const MeshRenderer& renderer, const Mat4* animation, const CameraView& view,
                 TextureCache& textures);
    // One material of a renderer, drawn on its part of the mesh where the renderer is placed.
    void addPart(const Material& material, PartKey part, Placed placed, TextureCache& textures);
    void uploadInstances();
    // The opaque batches, or (blendedPass) the transparent and additive ones.
    void drawBatches(const CameraView& view, RenderStats& stats, bool blendedPass);
    void drawLines(const CameraView& view, TextureCache& textures, RenderStats& stats);
    void setSurfaceUniforms(const GlProgram& program, const CameraView& view);

    Environment environment_;
    std::array<GlProgram, kSurfaceKinds * 4> meshPrograms_;
    GlProgram lineProgram_;
    SkyGround skyGround_;
    MarkingsRenderer markings_;
    LampGlow glow_;
    std::array<std::array<GpuMesh, kMeshDetailLevels>, static_cast<size_t>(BuiltinMesh::Count)> meshes_{};
    InstanceBuffer instances_;
    GLuint lineVao_ = 0, lineBuffer_ = 0;
    size_t lineCapacity_ = 0;

    GLuint whiteTexture_ = 0;
    std::map<BatchKey, std::vector<Instance>> batches_;
    std::vector<Instance> all_;                              // this frame's instances, batch after batch
    std::vector<std::pair<const BatchKey*, size_t>> starts_; // each batch's first instance
    struct LineDraw {
        const LineRenderer* line;
        Mat4 toWorld;
    };
    DrawList drawList_;
    std::vector<LineDraw> lines_;
    std::vector<LineVertex> lineVertices_;
};

} // namespace engine
