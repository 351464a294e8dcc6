// Draws the paint and signs of the airport whose scene is running: when the scene changes it
// looks for content/airports/<scene name>.json, builds the markings once into a static buffer
// with their own glyph atlas, and from then on draws them a layer a call: the paint over the
// pavement, the signs' bodies, then their faces' panels, frames and letters, lit from inside
// after dark. The markings of a scene that is loading in the background are built ahead, while
// the scene before it still runs: the layout is read and the triangles and letters made on a
// thread, then uploaded in a frame of their own, so that neither the first frame of an airport
// nor any frame of the load pays for all of it.
#pragma once

#include "engine/core/Math.h"
#include "platform/gl/AirportMarkings.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GroundCells.h"

#include <GLES3/gl3.h>
#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace engine {

struct CameraView;
struct Environment;
struct RenderStats;

class MarkingsRenderer {
public:
    MarkingsRenderer() = default;
    ~MarkingsRenderer();
    MarkingsRenderer(const MarkingsRenderer&) = delete;
    MarkingsRenderer& operator=(const MarkingsRenderer&) = delete;

    // `signFont` draws the sign texts; without it the signs stay blank.
    bool init(const std::filesystem::path& signFont, std::string& problem);
    // Rebuilds for a new scene; a scene without a layout draws nothing; a bad layout logs once.
    void update(const std::string& sceneName, const std::filesystem::path& contentDir);
    // Builds the markings of the scene that comes next, for update() to take when it does; called
    // every frame of the load, it uploads them once the thread has made them.
    void prepare(const std::string& sceneName, const std::filesystem::path& contentDir);
    void draw(const CameraView& view, const Environment& env, RenderStats& stats);
    size_t triangles() const { return static_cast<size_t>(current_.count / 3); }

private:
    struct Built {
        std::string key; // content folder and scene name
        GLuint texture = 0, vao = 0, buffer = 0;
        struct Range {
            GLint first = 0;
            GLsizei count = 0;
        };
        GLsizei count = 0; // of all layers
        Vec2 origin{0, 0}; // of the vertices' frame, in the world (x, z)
        // only the cells in view are drawn: their vertex numbers, layer after layer, in `indices`
        GroundCells cells;         // in the vertices' frame
        std::vector<char> visible; // which cells the index buffer holds
        GLuint indices = 0;
        std::array<Range, static_cast<size_t>(MarkingLayer::Count)> drawn{}; // in `indices`
    };
    // What the thread makes of a layout file, for the main thread to upload.
    struct Made {
        std::vector<MarkingVertex> vertices; // layer after layer
        std::vector<uint8_t> atlas;          // the whole atlas image
        Vec2 origin{0, 0};
        GroundCells cells;
        std::string error;
    };
    static Made make(const std::filesystem::path& file, FontAtlas& atlas);
    static std::string keyOf(const std::string& sceneName, const std::filesystem::path& contentDir);
    // Starts making the markings of `sceneName` for next_ (at once for a scene without any).
    void start(const std::string& sceneName, const std::filesystem::path& contentDir);
    // Waits for the thread if need be and uploads what it made into next_.
    void takeMade();
    static void upload(Built& into, const Made& made);
    // Brings the index buffer to the cells `cull` sees (every cell without it), when they changed.
    static void chooseCells(Built& built, const CameraView* cull);
    void drawBuilt(Built& built, const CameraView* cull, const CameraView& view, const Environment& env,
                   RenderStats& stats);
    static void release(Built& built);

    GlProgram program_;
    FontAtlas atlas_; // the thread's while `making_` is valid
    Built current_, next_;
    std::string makingKey_;
    std::future<Made> making_;
    int framesToWarm_ = 0; // until draw() warms the shaders for next_ (0: nothing to warm)
    bool fontLoaded_ = false;
};

} // namespace engine
