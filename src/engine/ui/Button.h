// A clickable element bound in the scene to an operation of a component, by name:
//   "onClick": { "target": "scripts", "component": "GameManager", "operation": "map_switch" }
// with an optional "argument" string for operations that take one (LoadScene "Menu").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <string>

namespace engine {

struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;
    bool hasArgument = false;
};

template <>
struct FieldCodec<ButtonBinding> {
    static constexpr bool hasReferences = true;
    static void read(ButtonBinding& v, const Json& j, LoadContext& ctx);
    static void remap(ButtonBinding& v, const CloneMap& map) { remapRef(v.target, map); }
};

class Button : public Component {
public:
    ButtonBinding onClick;
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};

    // What the platform's pointer is doing to the button (for drawing).
    bool hovered = false;
    bool pressed = false;

    // Runs the bound operation; false (with an error line) if it cannot.
    bool click();
};

} // namespace engine
