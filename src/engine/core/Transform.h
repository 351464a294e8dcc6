// Position, rotation and scale of a scene object, local to its parent, with the world values
// computed through the parents and cached until something above changes.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // World scale along the object's own axes (ignores shear from rotated, non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // Moves by `offset`, given in the object's own axes (Self) or in world axes.
    void translate(const Vec3& offset, Space space = Space::Self);
    // Rotates by Euler angles (degrees) about the object's own axes (Self) or the world axes.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    // Rotates position and orientation about the axis through `point` by `degrees`.
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Turns the forward axis towards `target`.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    const Mat4& localToWorld() const;
    // The inverse of localToWorld, kept until the world pose changes.
    const Mat4& worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1)); }
    Vec3 inverseTransformPoint(const Vec3& world) const;

    Transform* parent() const;
    // Re-parents the object; with keepWorld the world pose stays, otherwise the local values do.
    void setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const;
    Transform& child(size_t index) const;
    // Child below this one by a path of names separated by '/' ("faces/happy3"); inactive objects count.
    Transform* find(std::string_view path) const;

    // Rises whenever the world pose may have changed; caches compare it.
    uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    void markDirty();

    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
    // Every change since the inverse was taken raised version_: the first change after a clean
    // pose always reaches this transform, and below a dirty one everything is dirty already.
    mutable Mat4 inverse_{1};
    mutable uint64_t inverseVersion_ = 0;
};

} // namespace engine
