// How scene files set component fields: one codec per field type. A codec reads a JSON value
// (throwing FieldError with what was expected) and, for references, defers the lookup until
// every object of the scene exists, and re-points references after a clone.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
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

std::string jsonTypeName(const Json& j);
// A number that fits a float or a 32-bit int; FieldError otherwise.
float readFloat(const Json& j, const char* what = "a number");
int readInt(const Json& j);
int readEnum(const Json& j, const std::vector<std::string>& names, LoadContext& ctx);

template <class V, class = void>
struct FieldCodec; // no codec: the field type cannot be set from a scene file

template <class V>
struct PlainCodec {
    static constexpr bool hasReferences = false;
    static void remap(V&, const CloneMap&) {}
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static void read(float& v, const Json& j, LoadContext&) { v = readFloat(j); }
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
    static void read(int& v, const Json& j, LoadContext&) { v = readInt(j); }
};
template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static void read(bool& v, const Json& j, LoadContext&) {
        if (!j.is_boolean())
            throw FieldError("expected true or false, found " + jsonTypeName(j));
        v = j.get<bool>();
    }
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string())
            throw FieldError("expected a string, found " + jsonTypeName(j));
        v = j.get<std::string>();
    }
};

void readFloats(float* out, size_t minCount, size_t maxCount, const Json& j, const char* what);

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static void read(Vec2& v, const Json& j, LoadContext&) { readFloats(&v.x, 2, 2, j, "[x, y]"); }
};
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static void read(Vec3& v, const Json& j, LoadContext&) { readFloats(&v.x, 3, 3, j, "[x, y, z]"); }
};
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
    static void read(Color& v, const Json& j, LoadContext&);
};

// A resource by path, loaded while the scene is instantiated; a missing file leaves it empty.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> : PlainCodec<std::shared_ptr<const AudioClip>> {
    static void read(std::shared_ptr<const AudioClip>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string())
            throw FieldError("expected a resource path, found " + jsonTypeName(j));
        v = ctx.audioClip(j.get<std::string>());
    }
};
template <>
struct FieldCodec<std::shared_ptr<const Texture>> : PlainCodec<std::shared_ptr<const Texture>> {
    static void read(std::shared_ptr<const Texture>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string())
            throw FieldError("expected a resource path, found " + jsonTypeName(j));
        v = ctx.texture(j.get<std::string>());
    }
};

// What a reference of type T names on `object`: the object, its transform, or its first T.
template <class T>
T* refTarget(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>)
        return &object;
    else if constexpr (std::is_same_v<T, Transform>)
        return &object.transform();
    else {
        T* component = object.template getComponent<T>();
        if (!component)
            throw FieldError("object '" + object.name() + "' has no component of the field's type");
        return component;
    }
}

// References by path: an object, its transform, or the first component of the field's type on it.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool hasReferences = true;
    static void read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        v = nullptr;
        if (j.is_null())
            return;
        if (!j.is_string())
            throw FieldError("expected an object path, found " + jsonTypeName(j));
        ctx.deferObject(j.get<std::string>(), [&v](GameObject& object) { v = refTarget<T>(object); });
    }
    static void remap(Ref<T>& v, const CloneMap& map) {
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
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool hasReferences = FieldCodec<V>::hasReferences;
    static void read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array())
            throw FieldError("expected an array, found " + jsonTypeName(j));
        // references are filled in later, so the elements must not move after this
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            readElement(v[i], j[i], i, ctx);
    }
    static void remap(std::vector<V>& v, const CloneMap& map) {
        for (auto& e : v)
            FieldCodec<V>::remap(e, map);
    }
    static void readElement(V& e, const Json& j, size_t i, LoadContext& ctx) {
        try {
            FieldCodec<V>::read(e, j, ctx);
        } catch (const FieldError& err) {
            throw FieldError("element " + std::to_string(i) + ": " + err.what());
        }
    }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
    static constexpr bool hasReferences = FieldCodec<V>::hasReferences;
    static void read(std::array<V, N>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            throw FieldError("expected an array of " + std::to_string(N) + ", found " +
                             (j.is_array() ? std::to_string(j.size()) + " elements" : jsonTypeName(j)));
        for (size_t i = 0; i < N; ++i)
            FieldCodec<std::vector<V>>::readElement(v[i], j[i], i, ctx);
    }
    static void remap(std::array<V, N>& v, const CloneMap& map) {
        for (auto& e : v)
            FieldCodec<V>::remap(e, map);
    }
};

} // namespace engine
