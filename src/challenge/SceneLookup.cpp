/*
 * Finds scene objects by name and logs an error naming the caller when one is missing; the result
 * is then null, so callers must check it.
 */
#include "challenge/SceneLookup.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

void reportMissing(std::string_view who, std::string_view what) {
    engine::log().error(std::string(who) + ": " + std::string(what));
}

engine::GameObject* findSceneObject(engine::Runtime& runtime, std::string_view name, std::string_view who) {
    engine::GameObject* object = runtime.scene().find(name);
    if (!object)
        reportMissing(who, "the scene has no object \"" + std::string(name) + "\"");
    return object;
}
