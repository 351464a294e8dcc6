/*
 * Turns box and sphere components into world-space shapes and tests those for overlap. A collider
 * joins the physics world on awake and leaves it on destroy; in between, worldShape combines its
 * local size with the transform. The overlap test compares bounding boxes first, then runs the
 * exact test for the two kinds of shape. Shapes that just touch count as overlapping.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

void Collider::awake() {
    static uint64_t counter = 0;
    // Serials start at 1 and follow the order of waking; physics orders and matches its pairs by
    // them.
    serial_ = ++counter;
    runtime().physics().add(*this);
}

void Collider::onDestroy() {
    runtime().physics().remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>())
            return body;
    return nullptr;
}

namespace {

void boxAabb(WorldShape& s) {
    Vec3 extent(0);
    // Each box axis adds its reach along x, y and z: half sizes of 1 turned by 45 degrees about y
    // reach 0.707 + 0.707 = 1.414 in x.
    for (int i = 0; i < 3; ++i)
        extent += glm::abs(s.box.axes[i]) * s.box.half[i];
    s.aabbMin = s.box.center - extent;
    s.aabbMax = s.box.center + extent;
}

} // namespace

WorldShape BoxCollider::worldShape() const {
    WorldShape s;
    const Transform& t = transform();
    const Quat r = t.rotation();
    const Vec3 scale = glm::abs(t.lossyScale());
    s.box.center = t.transformPoint(center);
    s.box.axes[0] = r * Vec3(1, 0, 0);
    s.box.axes[1] = r * Vec3(0, 1, 0);
    s.box.axes[2] = r * Vec3(0, 0, 1);
    // Absolute values keep the half sizes from going negative under mirroring: size 2 at scale -3
    // gives 3.
    s.box.half = glm::abs(size) * scale * 0.5f;
    boxAabb(s);
    return s;
}

WorldShape SphereCollider::worldShape() const {
    WorldShape s;
    s.sphere = true;
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    s.box.center = t.transformPoint(center);
    // A sphere stays round, so the largest scale counts: radius 0.5 at scale (1, 2, 3) gives 1.5.
    s.radius = std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
    s.aabbMin = s.box.center - Vec3(s.radius);
    s.aabbMax = s.box.center + Vec3(s.radius);
    return s;
}

namespace {

bool boxBox(const OrientedBox& a, const OrientedBox& b) {
    // separating axis test over the 15 axes of two boxes
    float R[3][3], AbsR[3][3];
    const Vec3 d = b.center - a.center;
    const Vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
    constexpr float eps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The small margin matters when two edges are nearly parallel: their cross product is
            // then almost zero, and rounding could fake a gap.
            AbsR[i][j] = std::abs(R[i][j]) + eps;
        }
    for (int i = 0; i < 3; ++i) {
        const float ra = a.half[i];
        const float rb = b.half[0] * AbsR[i][0] + b.half[1] * AbsR[i][1] + b.half[2] * AbsR[i][2];
        if (std::abs(t[i]) > ra + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * AbsR[0][j] + a.half[1] * AbsR[1][j] + a.half[2] * AbsR[2][j];
        const float rb = b.half[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb)
            return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Along the cross product of axis i of a and axis j of b, those two axes themselves
            // reach nothing, so only the other two of each box add up.
            const float ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
            const float rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb)
                return false;
        }
    return true;
}

bool sphereBox(const Vec3& c, float radius, const OrientedBox& b) {
    const Vec3 d = c - b.center;
    Vec3 closest = b.center;
    // Clamping finds the point of the box nearest the sphere's center: with half size 1, a center
    // 3 away along an axis leaves a gap of 2. A center inside the box leaves 0.
    for (int i = 0; i < 3; ++i)
        closest += b.axes[i] * std::clamp(glm::dot(d, b.axes[i]), -b.half[i], b.half[i]);
    const Vec3 gap = c - closest;
    return glm::dot(gap, gap) <= radius * radius;
}

} // namespace

bool overlaps(const WorldShape& a, const WorldShape& b) {
    for (int i = 0; i < 3; ++i)
        if (!(a.aabbMax[i] >= b.aabbMin[i] && b.aabbMax[i] >= a.aabbMin[i]))
            return false; // apart, or not finite (a shape at NaN is inside nothing)
    if (a.sphere && b.sphere) {
        const Vec3 d = a.box.center - b.box.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.sphere)
        return sphereBox(a.box.center, a.radius, b.box);
    if (b.sphere)
        return sphereBox(b.box.center, b.radius, a.box);
    return boxBox(a.box, b.box);
}

bool contains(const OrientedBox& box, const Vec3& at) {
    const Vec3 d = at - box.center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(glm::dot(d, box.axes[i])) > box.half[i])
            return false;
    return true;
}

} // namespace engine
