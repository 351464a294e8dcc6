// A scene object: name, tag, active flag, transform, ordered components and children.
// Objects own their children; the scene owns the roots. Destruction is deferred to the end
// of the frame, so a pointer taken during a frame stays valid until that frame ends.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Runtime;
struct ComponentType;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an object wakes components that were never awake; start follows before their first step.
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool survivesLoads() const { return survivesLoads_; }

    Runtime* runtime() const { return runtime_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(std::string_view path) const;

    // Attaches a new component of a registered type; it is awoken at once if the object is live and
    // active. Defined in Registry.h (include it where you call this).
    template <class T>
    T& addComponent();
    Component& addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        return found;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>())
            return t;
        for (auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>())
                return t;
        return nullptr;
    }
    Component* getComponent(const ComponentType& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Moves `child` (owned elsewhere) below this object.
    GameObject& adoptChild(std::unique_ptr<GameObject> child, bool keepWorld = false);
    void reserveChildren(size_t count) { children_.reserve(count); }
    // Takes a child out of this object, handing over ownership.
    std::unique_ptr<GameObject> releaseChild(GameObject& child);

    // Grows whenever an object gets a component, a new owner or is deleted, in any scene: what is
    // worked out from the shape of the hierarchy holds while this stays the same.
    static uint64_t hierarchyGeneration();

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    static void hierarchyChanged();
    void refreshActive(bool parentActive);
    void attach(Runtime* runtime);
    // Takes this object out of its parent or the scene's roots.
    std::unique_ptr<GameObject> detachFromOwner();

    ObjectId id_;
    std::string name_;
    std::string tag_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool survivesLoads_ = false;
    Runtime* runtime_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

} // namespace engine
