// Base of every behaviour on a scene object. All hooks are optional; the runtime calls only
// the ones a type overrides (see Registry.h), in the order Runtime::step documents.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string_view>
#include <type_traits>

namespace engine {

class Collider;
class Runtime;
struct ComponentType;

class Component {
public:
    Component() = default;
    // Copies carry the settings only: a copy belongs to no object until it is attached.
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Runtime& runtime() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, on an active object that is not being destroyed.
    bool isActiveAndEnabled() const {
        return enabled_ && object_ && object_->activeInHierarchy() && !object_->destroyed();
    }

    // Hooks. creation: awake; once before the first step the component sees: start.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onDestroy() {}

    // Runs the registered operation `name` of this component after `seconds` of game time.
    // Never cancelled; dropped with the object. An unknown name writes an error line.
    void invoke(std::string_view name, float seconds);
    // The same for a method of the component's own class, named by member pointer rather than by a
    // registered name: a renamed method is a compile error, not a silent error line at run time.
    template <class T>
    void invoke(void (T::*method)(), float seconds) {
        static_assert(std::is_base_of_v<Component, T>);
        invokeMethod([method](Component& self) { (static_cast<T&>(self).*method)(); }, seconds);
    }
    // Runs the routine's first step now; later steps follow its waits. Ends with the component.
    void startRoutine(Routine routine);

private:
    void invokeMethod(std::function<void(Component&)> method, float seconds);

    friend class Runtime;
    friend class GameObject;
    friend struct ComponentType;
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
};

} // namespace engine
