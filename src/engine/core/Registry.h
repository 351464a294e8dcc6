// The component type registry: each type's name, factory, execution order, the public fields a
// scene file may set, and the operations that may be invoked by name (timed invocations and
// button bindings). Registered once at start-up, read-only afterwards (scene files are parsed
// on a background thread against it).
//
//   registry.add<TimerScript>("TimerScript")
//       .field("TimerText", &TimerScript::TimerText)
//       .operation("StartTimer", &TimerScript::StartTimer);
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
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    TypeBuilder& order(int executionOrder) {
        type_.executionOrder = executionOrder;
        return *this;
    }
    template <class V, class C>
    TypeBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        info.set = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<V>::read(static_cast<T&>(c).*member, j, ctx);
        };
        if constexpr (FieldCodec<V>::hasReferences)
            info.remap = [member](Component& c, const CloneMap& map) {
                FieldCodec<V>::remap(static_cast<T&>(c).*member, map);
            };
        type_.fields.push_back(std::move(info));
        return *this;
    }
    // An enumeration field; `names[i]` is the name of value i. Scene files give the name or the number.
    template <class E, class C>
    TypeBuilder& enumField(std::string name, E C::*member, std::vector<std::string> names) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        info.set = [member, names = std::move(names)](Component& c, const Json& j, LoadContext& ctx) {
            static_cast<T&>(c).*member = static_cast<E>(readEnum(j, names, ctx));
        };
        type_.fields.push_back(std::move(info));
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo info;
        info.name = std::move(name);
        info.call = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        type_.operations.push_back(std::move(info));
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*method)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo info;
        info.name = std::move(name);
        info.callString = [method](Component& c, const std::string& s) { (static_cast<T&>(c).*method)(s); };
        type_.operations.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& type_;
};

class Registry {
public:
    template <class T>
    TypeBuilder<T> add(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->create = [] { return std::make_unique<T>(); };
        type->copy = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        type->matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // A type overrides a hook exactly when the member pointer's class is not Component.
        type->hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        type->hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        type->hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        type->hasTriggers = !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)> ||
                            !std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>;
        auto& ref = *type;
        TypeOf<T>::type = &ref;
        byName_[ref.name] = type.get();
        types_.push_back(std::move(type));
        return TypeBuilder<T>(ref);
    }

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
