// From an engine camera to GL matrices. The engine's axes are left-handed like a classic
// engine's: a camera looks along its own +z with +y up and +x to its right. The view space
// keeps that (x right, y up, z ahead) and a left-handed projection maps z ahead into GL's depth
// range, so +x lands on the right of the screen without any mirroring.
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine {

class Transform;

struct CameraView {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    // For positions relative to the camera: the view's turn and the projection, no translation.
    // Shaders draw with it: world coordinates tens of kilometres out keep their centimetres, which
    // a whole view-projection loses to float rounding on the GPU.
    Mat4 eyeViewProjection{1};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    float fieldOfView = 60; // vertical, degrees
    float farClip = 20000;
    float viewportHeight = 720;
    // Frustum planes (xyz normal pointing inside, w offset) for culling spheres.
    std::array<glm::vec4, 6> planes{};

    bool sphereVisible(Vec3 centre, float radius) const;
    // How many pixels a sphere of `radius` at `centre` spans in radius on the screen.
    float pixelRadius(Vec3 centre, float radius) const;
    // Pixels one world unit spans across the view at a distance of one unit.
    float pixelsPerUnitAtOne() const;
};

// A camera's field of view is the vertical one of a 16:9 screen. A narrower screen (a phone held
// upright, a square window) sees as far to the sides as 16:9 does, and more above and below.
inline constexpr float kReferenceAspect = 16.0f / 9.0f;
float verticalFieldOfView(float fieldOfView, float aspect);

CameraView cameraView(const Vec3& position, const Quat& rotation, float fieldOfView, float aspect,
                      float nearClip, float farClip, float viewportHeight);

// Clip-space position of a world point (for tests and picking).
glm::vec4 project(const CameraView& camera, Vec3 world);

} // namespace engine
