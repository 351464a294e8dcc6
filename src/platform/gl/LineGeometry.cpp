/*
 * Turns a line into a ribbon of triangles facing the camera. Points are brought to world space and
 * measured along the line, each gets a left and right corner, and each pair of neighbours becomes
 * two triangles. Neighbouring segments share their corners, so bends leave no gap. Output is
 * appended; what `triangles` already held stays.
 */
#include "platform/gl/LineGeometry.h"

#include "engine/render/LineRenderer.h"

namespace engine {

namespace {

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The cross product vanishes when the camera looks along the line; the vertical axis then stands
// in, and the x axis if the line is itself vertical.
Vec3 sideways(Vec3 tangent, Vec3 toCamera) {
    Vec3 side = glm::cross(tangent, toCamera);
    if (glm::length(side) < 1e-6f)
        side = glm::cross(tangent, Vec3(0, 1, 0));
    if (glm::length(side) < 1e-6f)
        side = Vec3(1, 0, 0);
    return glm::normalize(side);
}

} // namespace

void appendLine(const LineRenderer& line, const Mat4& objectToWorld, Vec3 cameraPosition,
                std::vector<LineVertex>& triangles) {
    std::vector<Vec3> points;
    for (const Vec3& p : line.positions)
        points.push_back(line.useWorldSpace ? p : Vec3(objectToWorld * glm::vec4(p, 1)));
    // Repeating the first point draws the closing segment; with two points it would only retrace
    // the line.
    if (line.loop && points.size() > 2)
        points.push_back(points.front());
    if (points.size() < 2)
        return;

    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = along.back();
    // All points coincide; dividing by the total below needs a length.
    if (total <= 0)
        return;

    struct Corner {
        Vec3 left, right;
        float u;
        Color color;
    };
    std::vector<Corner> corners;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 before = i > 0 ? points[i] - points[i - 1] : Vec3(0);
        const Vec3 after = i + 1 < points.size() ? points[i + 1] - points[i] : Vec3(0);
        // The sum leans towards the longer segment. Where the line doubles back it cancels out,
        // and the following segment alone gives the direction.
        Vec3 tangent = before + after;
        if (glm::length(tangent) < 1e-6f)
            tangent = glm::length(after) > 0 ? after : before;
        if (glm::length(tangent) < 1e-6f)
            tangent = Vec3(1, 0, 0);
        tangent = glm::normalize(tangent);
        // For points at 0, 2 and 8 the middle has t = 0.25; widths from 1 to 3 give it 1.5, so
        // halfWidth is 0.75.
        const float t = along[i] / total;
        const float halfWidth = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
        const Vec3 side = sideways(tangent, cameraPosition - points[i]) * halfWidth;
        // Tile counts u in world units; otherwise it runs from 0 to 1 over the line.
        const float u = line.textureMode == LineTextureMode::Tile ? along[i] : t;
        corners.push_back({points[i] - side, points[i] + side, u, mix(line.startColor, line.endColor, t)});
    }
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const Corner& a = corners[i];
        const Corner& b = corners[i + 1];
        const LineVertex al{a.left, {a.u, 0}, a.color}, ar{a.right, {a.u, 1}, a.color};
        const LineVertex bl{b.left, {b.u, 0}, b.color}, br{b.right, {b.u, 1}, b.color};
        // Six vertices a segment, so three points append 12.
        triangles.insert(triangles.end(), {al, bl, br, al, br, ar});
    }
}

} // namespace engine
