// Box and sphere volumes on an object. A trigger reports what enters and leaves it; see
// Physics.h for when pairs are tested. Sizes are in the object's local units.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// An oriented box in world space.
struct OrientedBox {
    Vec3 center;
    Vec3 axes[3];
    Vec3 half;
};

struct WorldShape {
    bool sphere = false;
    OrientedBox box;  // for boxes
    float radius = 0; // for spheres (center in box.center)
    Vec3 aabbMin, aabbMax;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    void awake() override;
    void onDestroy() override;

    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    virtual WorldShape worldShape() const = 0;
    uint64_t serial() const { return serial_; }

private:
    uint64_t serial_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    WorldShape worldShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldShape worldShape() const override;
};

bool overlaps(const WorldShape& a, const WorldShape& b);
// Whether world point `at` lies in the box (its faces included).
bool contains(const OrientedBox& box, const Vec3& at);

} // namespace engine
