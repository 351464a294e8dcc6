// Finding the scene objects and components a game component needs, by name. The scenes are
// expected to be complete; when one is not, the lookup writes one error line naming what is
// missing (once per scene, however often it is looked up) and hands back null, and the caller
// goes on without it. Calls with an engine argument
// (an object, the runtime, a Ref) find these unqualified.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

#include <string>
#include <string_view>

namespace engine {

class Runtime;

// Writes the error line "<who>: <what>", unless the running scene has had it already.
void reportMissing(std::string_view who, std::string_view what);

// The registered name of a component type, for messages. An abstract base that stands for one
// registered type (a folder's view of a component above it) names that type in `lookupName`.
template <class T>
std::string componentTypeName() {
    if constexpr (requires { T::lookupName; })
        return std::string(T::lookupName);
    const ComponentType* type = TypeOf<T>::type;
    return type ? type->name : "the component";
}

// The first object named `name` in the running scene, or null with an error line.
GameObject* findSceneObject(Runtime& runtime, std::string_view name, std::string_view who);

// The first T on `object`, or null with an error line.
template <class T>
T* componentOf(const GameObject& object, std::string_view who) {
    T* component = object.getComponent<T>();
    if (!component)
        reportMissing(who, "\"" + object.name() + "\" has no " + componentTypeName<T>());
    return component;
}

// The first T on the object named `objectName`, or null with an error line.
template <class T>
T* findComponentOn(Runtime& runtime, std::string_view objectName, std::string_view who) {
    GameObject* object = findSceneObject(runtime, objectName, who);
    return object ? componentOf<T>(*object, who) : nullptr;
}

// By registered type name, for a component of a folder the caller does not include: the first
// component of type `typeName` on `object`, or null with an error line.
Component* componentOf(const GameObject& object, std::string_view typeName, std::string_view who);
// Calls the operation `operation` of the first `typeName` component on the scene object
// `objectName`, when the scene has both; false, without a line, when it has not (a type name
// that no component registered writes an error line).
bool callIfPresent(Runtime& runtime, std::string_view objectName, std::string_view typeName,
                   std::string_view operation);

// Whether a reference the scene must set is set; otherwise one error line naming the field.
template <class T>
bool requireField(const Ref<T>& ref, std::string_view who, std::string_view field) {
    if (ref)
        return true;
    reportMissing(who, std::string(field) + " is not set");
    return false;
}

} // namespace engine
