// The component type registry: each type's name, factory, execution order, the public fields a
// scene file may set, and the operations that may be invoked by name (timed invocations and
// button bindings). Registered once at start-up (engine/core/TypeRegistration.h), read-only
// afterwards (scene files are parsed on a background thread against it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

struct FieldInfo {
    std::string name;
    // Reads the scene-file value into the component; throws FieldError.
    std::function<void(Component&, const Json&, LoadContext&)> set;
    // After a clone: points references into the cloned subtree at the clones.
    std::function<void(Component&, const CloneMap&)> remap;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;                           // no argument
    std::function<void(Component&, const std::string&)> callString; // one string argument
};

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> copy;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false, hasTriggers = false;
    // Whether a component is of this type or derived from it.
    std::function<bool(const Component&)> matches;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    // Builds a component of this type, stamped with its type.
    std::unique_ptr<Component> make() const;
    std::unique_ptr<Component> clone(const Component& source) const;
};

// The registered type of a C++ component class (null until registered).
template <class T>
struct TypeOf {
    static inline const ComponentType* type = nullptr;
};

template <class T>
class TypeBuilder; // engine/core/TypeRegistration.h

class Registry {
public:
    // Registers T under `name`; defined in engine/core/TypeRegistration.h, which the units that
    // register components include.
    template <class T>
    TypeBuilder<T> add(std::string name);

    const ComponentType* find(std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

    // The registry the game registers its components in (see app/GameComponents.cpp).
    static Registry& global();

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
};

template <class T>
T& GameObject::addComponent() {
    const ComponentType* type = TypeOf<T>::type;
    if (!type)
        throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    return static_cast<T&>(addComponent(type->make()));
}

} // namespace engine
