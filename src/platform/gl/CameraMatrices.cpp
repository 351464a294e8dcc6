#include "platform/gl/CameraMatrices.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

CameraView cameraView(const Vec3& position, const Quat& rotation, float fieldOfView, float aspect,
                      float nearClip, float farClip, float viewportHeight) {
    CameraView c;
    c.position = position;
    c.forward = rotation * Vec3(0, 0, 1);
    c.fieldOfView = verticalFieldOfView(fieldOfView, aspect);
    c.viewportHeight = viewportHeight;
    const Mat4 cameraToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(glm::normalize(rotation));
    c.view = glm::inverse(cameraToWorld);
    const float nearPlane = std::max(0.01f, nearClip);
    const float farPlane = std::max(nearPlane * 2, farClip);
    c.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(c.fieldOfView, 1.0f, 179.0f)),
                                         std::max(aspect, 1e-3f), nearPlane, farPlane);
    c.farClip = farPlane;
    c.viewProjection = c.projection * c.view;
    Mat4 turn = c.view;
    turn[3] = glm::vec4(0, 0, 0, 1);
    c.eyeViewProjection = c.projection * turn;
    // Gribb-Hartmann: rows of the matrix combine into the six planes
    const glm::mat4 m = glm::transpose(c.viewProjection);
    c.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (auto& p : c.planes)
        p /= glm::length(glm::vec3(p));
    return c;
}

float verticalFieldOfView(float fieldOfView, float aspect) {
    if (aspect >= kReferenceAspect || aspect <= 0)
        return fieldOfView;
    const float half = std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * kReferenceAspect / aspect);
    return glm::degrees(2 * half);
}

bool CameraView::sphereVisible(Vec3 centre, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    return true;
}

float CameraView::pixelRadius(Vec3 centre, float radius) const {
    const float distance = std::max(1e-3f, glm::dot(centre - position, forward));
    return radius / distance * pixelsPerUnitAtOne();
}

float CameraView::pixelsPerUnitAtOne() const {
    return viewportHeight * 0.5f / std::tan(glm::radians(fieldOfView) * 0.5f);
}

glm::vec4 project(const CameraView& camera, Vec3 world) {
    return camera.viewProjection * glm::vec4(world, 1);
}

} // namespace engine
