#include "engine/core/SceneLookup.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// The whole line is the key, so the same miss under another `who` is logged separately. With no
// current runtime, each call logs.
void reportMissing(std::string_view who, std::string_view what) {
    const std::string line = std::string(who) + ": " + std::string(what);
    Runtime* runtime = Runtime::current();
    if (!runtime || runtime->scene().firstTimeSaid(line))
        log().error(line);
}

GameObject* findSceneObject(Runtime& runtime, std::string_view name, std::string_view who) {
    GameObject* object = runtime.scene().find(name);
    if (!object)
        reportMissing(who, "the scene has no object \"" + std::string(name) + "\"");
    return object;
}

namespace {

// A type name that no component registered is a fault of the caller, not of the scene: said
// every time, so that a renamed class cannot silently stop the calls to it.
Component* componentNamed(const GameObject& object, std::string_view typeName) {
    const ComponentType* type = Registry::global().find(typeName);
    if (!type) {
        log().error("No component type is registered as " + std::string(typeName));
        return nullptr;
    }
    return object.getComponent(*type);
}

} // namespace

Component* componentOf(const GameObject& object, std::string_view typeName, std::string_view who) {
    Component* component = componentNamed(object, typeName);
    if (!component)
        reportMissing(who, "\"" + object.name() + "\" has no " + std::string(typeName));
    return component;
}

// False can also come from runtime.call itself.
bool callIfPresent(Runtime& runtime, std::string_view objectName, std::string_view typeName,
                   std::string_view operation) {
    GameObject* object = runtime.scene().find(objectName);
    Component* component = object ? componentNamed(*object, typeName) : nullptr;
    return component && runtime.call(*component, operation);
}

} // namespace engine
