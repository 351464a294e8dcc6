// Draws the paint and signs of the airport whose scene is running: when the scene changes it
// looks for content/airports/<scene name>.json, builds the markings once into a static buffer
// with their own glyph atlas, and from then on draws them a layer a call: the paint over the
// pavement, the signs' bodies, then their faces' panels, frames and letters, lit from inside
// after dark.
#pragma once

#include "platform/gl/AirportMarkings.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlProgram.h"

#include <GLES3/gl3.h>
#include <filesystem>
#include <string>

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
    void draw(const CameraView& view, const Environment& env, RenderStats& stats);

private:
    GlProgram program_;
    FontAtlas atlas_;
    GLuint texture_ = 0, vao_ = 0, buffer_ = 0;
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    std::array<Range, static_cast<size_t>(MarkingLayer::Count)> layers_{};
    Vec2 origin_{0, 0}; // of the vertices' frame, in the world (x, z)
    std::string builtFor_;
    bool fontLoaded_ = false;
};

} // namespace engine
