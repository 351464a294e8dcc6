// How scene files set component fields: one codec per field type. A codec reads a JSON value
// (throwing FieldError with what was expected) and, for references, defers the lookup until
// every object of the scene exists, and re-points references after a clone. This header holds
// what a component header needs to declare a codec of its own; the codecs themselves, which
// need the whole JSON library, are in engine/core/TypeRegistration.h.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class AudioClip;
class Texture;

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a codec needs while a scene is instantiated. Implemented by the scene loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Runs `resolve` once all objects exist, with the object that `path` names; throws FieldError
    // (naming the path) when the path names nothing. An empty path or null leaves the field empty.
    virtual void deferObject(const std::string& path, std::function<void(GameObject&)> resolve) = 0;
    virtual std::shared_ptr<const AudioClip> audioClip(const std::string& path) = 0;
    virtual std::shared_ptr<const Texture> texture(const std::string& path) = 0;
};

// Source object → clone, for every object of a cloned subtree (small: a flat list is fastest).
class CloneMap {
public:
    void add(const GameObject* source, GameObject* clone) { pairs_.emplace_back(source, clone); }
    void reserve(size_t n) { pairs_.reserve(n); }
    GameObject* find(const GameObject* source) const {
        for (auto& [s, c] : pairs_)
            if (s == source)
                return c;
        return nullptr;
    }

private:
    std::vector<std::pair<const GameObject*, GameObject*>> pairs_;
};
GameObject* remapObject(const GameObject* source, const CloneMap& map);
Component* remapComponent(const Component* source, const CloneMap& map);

// Points a reference into a cloned subtree at the clone of its target.
template <class T>
void remapRef(Ref<T>& v, const CloneMap& map) {
    T* target = v.get();
    if (!target)
        return;
    if constexpr (std::is_same_v<T, GameObject>)
        v = remapObject(target, map);
    else if constexpr (std::is_same_v<T, Transform>)
        v = &remapObject(&target->gameObject(), map)->transform();
    else
        v = static_cast<T*>(remapComponent(target, map));
}

std::string jsonTypeName(const Json& j);
// A number that fits a float or a 32-bit int; FieldError otherwise.
float readFloat(const Json& j, const char* what = "a number");
int readInt(const Json& j);
int readEnum(const Json& j, const std::vector<std::string>& names, LoadContext& ctx);
void readFloats(float* out, size_t minCount, size_t maxCount, const Json& j, const char* what);

template <class V, class = void>
struct FieldCodec; // no codec: the field type cannot be set from a scene file

template <class V>
struct PlainCodec {
    static constexpr bool hasReferences = false;
    static void remap(V&, const CloneMap&) {}
};

} // namespace engine
