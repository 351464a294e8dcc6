/*
 * Finds types, fields and operations by name, and builds or copies components through the type's
 * factories, stamping each with its type.
 */
#include "engine/core/Registry.h"

namespace engine {

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (auto& f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

const OperationInfo* ComponentType::operation(std::string_view name) const {
    for (auto& o : operations)
        if (o.name == name)
            return &o;
    return nullptr;
}

std::unique_ptr<Component> ComponentType::make() const {
    auto component = create();
    // The runtime reads execution order, hooks and operations through this pointer, so it must be
    // set before the component is attached.
    component->type_ = this;
    return component;
}

std::unique_ptr<Component> ComponentType::clone(const Component& source) const {
    auto component = copy(source);
    component->type_ = this;
    component->enabled_ = source.enabled_;
    return component;
}

const ComponentType* Registry::find(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

} // namespace engine
