/*
 * Stores a local pose for each object and derives the world pose lazily through the chain of
 * parents. Setters mark the transform and everything below it dirty; the first world read then
 * brings the parents up to date before the object itself. That order keeps the rule that a clean
 * transform has only clean ancestors. World setters convert to local values, which are the only
 * ones stored for good.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The version rises even when the walk down stops early, while descendants keep theirs. A cache
// keyed on version() must therefore read the world pose when it stores the version: only a clean
// transform is sure to notice the next change above it.
void Transform::markDirty() {
    ++version_;
    if (dirty_)
        return; // below a dirty transform everything is dirty already
    dirty_ = true;
    for (auto& child : owner_->children_)
        child->transform_.markDirty();
}

// Writing back the value a transform already holds changes nothing: its version stays, and so
// do the caches keyed on it.
void Transform::setLocalPosition(const Vec3& p) {
    if (sameBits(p, localPosition_))
        return;
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    if (sameBits(q, localRotation_))
        return; // renormalising what it holds could move it by a rounding step
    const Quat normalised = glm::normalize(q);
    if (sameBits(normalised, localRotation_))
        return;
    localRotation_ = normalised;
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    if (sameBits(s, localScale_))
        return;
    localScale_ = s;
    markDirty();
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Read from right to left: a point is scaled, then turned, then moved. The world rotation
        // is kept apart as a quaternion because the matrix also carries scale and shear.
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        if (const Transform* p = parent()) {
            world_ = p->localToWorld() * local;
            worldRotation_ = glm::normalize(p->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    localToWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Vec3 scale = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        scale *= p->localScale_;
    return scale;
}

const Mat4& Transform::worldToLocal() const {
    const Mat4& world = localToWorld();
    if (inverseVersion_ != version_) {
        inverse_ = glm::inverse(world);
        inverseVersion_ = version_;
    }
    return inverse_;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * glm::vec4(world, 1));
}

void Transform::setPosition(const Vec3& p) {
    if (const Transform* parentTransform = parent())
        setLocalPosition(parentTransform->inverseTransformPoint(p));
    else
        setLocalPosition(p);
}

// Solves parent * local = q for local: under a parent yawed by 90 degrees, a world yaw of 120 is
// stored as 30.
void Transform::setRotation(const Quat& q) {
    if (const Transform* parentTransform = parent())
        setLocalRotation(glm::inverse(parentTransform->rotation()) * q);
    else
        setLocalRotation(q);
}

void Transform::translate(const Vec3& offset, Space space) {
    if (offset == Vec3(0))
        return; // no round trip through the parent's axes, which could move it by a rounding step
    // The offset is turned but not scaled: an object of scale 2 still moves one world unit for (0,
    // 0, 1).
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const Vec3& degrees, Space space) {
    if (degrees == Vec3(0))
        return; // a standing object keeps its exact turn (renormalising would creep by rounding)
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    const Quat delta = quatFromEuler(degrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + delta * (position() - point));
    setRotation(delta * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the present rotation stays.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    setRotation(lookRotation(direction, up));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    GameObject& self = *owner_;
    GameObject* newParent = parent ? &parent->gameObject() : nullptr;
    if (newParent == self.parent_)
        return;
    // Taken before detaching, as both are computed through the old parent. Local scale is not
    // converted, so the world scale may change even with keepWorld.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    std::unique_ptr<GameObject> owned = self.detachFromOwner();
    if (!owned)
        return; // not owned by anything the runtime knows: leave it where it is
    if (newParent)
        newParent->adoptChild(std::move(owned));
    else
        self.runtime_->scene().adoptRoot(std::move(owned));
    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    // Needed even when no local value changed, because the cached world matrix still belongs to
    // the old parent.
    markDirty();
}

size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform& Transform::child(size_t index) const {
    return owner_->children_.at(index)->transform_;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* found = owner_->child(path);
    return found ? &found->transform_ : nullptr;
}

} // namespace engine
