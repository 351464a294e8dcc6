#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

void FieldCodec<ButtonBinding>::read(ButtonBinding& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected { \"target\", \"component\", \"operation\" }, found " + jsonTypeName(j));
    for (const char* key : {"component", "operation"})
        if (!j.contains(key) || !j[key].is_string())
            throw FieldError(std::string("a button binding needs a \"") + key + "\" string");
    v.component = j["component"].get<std::string>();
    v.operation = j["operation"].get<std::string>();
    const ComponentType* type = Registry::global().find(v.component);
    if (!type)
        throw FieldError("unknown component type '" + v.component + "'");
    const OperationInfo* op = type->operation(v.operation);
    if (!op)
        throw FieldError(v.component + " has no operation '" + v.operation + "'");
    v.hasArgument = j.contains("argument");
    if (v.hasArgument) {
        if (!j["argument"].is_string() || !op->callString)
            throw FieldError(v.component + "." + v.operation + " takes no string argument");
        v.argument = j["argument"].get<std::string>();
    } else if (!op->call) {
        throw FieldError(v.component + "." + v.operation + " needs an \"argument\"");
    }
    FieldCodec<Ref<GameObject>>::read(v.target, j.value("target", Json()), ctx);
}

bool Button::click() {
    if (!interactable)
        return false;
    GameObject* target = onClick.target.get();
    const ComponentType* type = Registry::global().find(onClick.component);
    Component* component = target && type ? target->getComponent(*type) : nullptr;
    if (!component) {
        log().error("Button '" + gameObject().name() + "': no " + onClick.component + " to call " +
                    onClick.operation);
        return false;
    }
    return runtime().call(*component, onClick.operation, onClick.hasArgument ? &onClick.argument : nullptr);
}

} // namespace engine
