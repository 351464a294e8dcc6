/*
 * Builds and edits a tree in which parents own children through unique_ptr and children point back
 * with plain pointers. adoptChild and releaseChild keep the parent link, the active state and the
 * generation counter in step. The inherited active state is cached per object and pushed down the
 * tree when it may change. New components and activations are reported only while the object has a
 * runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> gHierarchyGeneration{1}; // atomic: objects may be put together on a worker thread
}

uint64_t GameObject::hierarchyGeneration() {
    // Relaxed order keeps the count itself atomic but orders no other memory, so reading it does
    // not make another thread's hierarchy edits visible.
    return gHierarchyGeneration.load(std::memory_order_relaxed);
}

void GameObject::hierarchyChanged() {
    gHierarchyGeneration.fetch_add(1, std::memory_order_relaxed);
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
    id_ = ObjectTable::add(this);
}

GameObject::~GameObject() {
    // Children go first, then components, while this object's name, transform and table entry
    // still exist.
    children_.clear();
    components_.clear();
    ObjectTable::remove(id_);
    hierarchyChanged();
}

void GameObject::attach(Runtime* runtime) {
    runtime_ = runtime;
    for (auto& child : children_)
        child->attach(runtime);
}

GameObject* GameObject::child(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // "/a//b" splits into "", "a", "" and "b"; the empty parts are skipped, and an empty path
        // returns this object.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // The reference stays good after the move below, since moving a unique_ptr leaves the
    // component at its address.
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    hierarchyChanged();
    if (runtime_)
        runtime_->componentAttached(added);
    return added;
}

Component* GameObject::getComponent(const ComponentType& type) const {
    for (auto& c : components_)
        if (type.matches(*c))
            return c.get();
    return nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    // Under an inactive parent activeSelf_ turns true but activeInHierarchy_ stays false, so
    // nothing is reported.
    if (!wasActive && activeInHierarchy_ && runtime_)
        runtime_->objectActivated(*this);
}

void GameObject::refreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_)
        child->refreshActive(activeInHierarchy_);
}

GameObject& GameObject::adoptChild(std::unique_ptr<GameObject> child, bool keepWorld) {
    GameObject& adopted = *child;
    Vec3 worldPosition{};
    Quat worldRotation{};
    // The world pose has to be read before parent_ changes, while it still reflects the old place.
    if (keepWorld) {
        worldPosition = adopted.transform_.position();
        worldRotation = adopted.transform_.rotation();
    }
    adopted.parent_ = this;
    children_.push_back(std::move(child));
    hierarchyChanged();
    adopted.refreshActive(activeInHierarchy_);
    if (adopted.runtime_ != runtime_)
        adopted.attach(runtime_);
    adopted.transform_.dirty_ = false;
    adopted.transform_.markDirty();
    if (keepWorld) {
        adopted.transform_.setPosition(worldPosition);
        adopted.transform_.setRotation(worldRotation);
    }
    return adopted;
}

std::unique_ptr<GameObject> GameObject::releaseChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    hierarchyChanged();
    owned->parent_ = nullptr;
    // Without a parent only the object's own flag decides. runtime_ is left alone here; adoptChild
    // replaces it if the new owner's differs.
    owned->refreshActive(true);
    return owned;
}

std::unique_ptr<GameObject> GameObject::detachFromOwner() {
    if (parent_)
        return parent_->releaseChild(*this);
    return runtime_ ? runtime_->scene().releaseRoot(*this) : nullptr;
}

} // namespace engine
