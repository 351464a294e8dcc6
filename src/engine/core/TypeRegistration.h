// What the units that register component types include: the codec of every field type a scene
// file can set, and the builder that registers a type's fields and operations. It brings in the
// whole JSON library, so component headers include engine/core/FieldCodec.h instead.
//
//   registry.add<TimerScript>("TimerScript")
//       .field("TimerText", &TimerScript::TimerText)
//       .operation("StartTimer", &TimerScript::StartTimer);
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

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
    static void remap(Ref<T>& v, const CloneMap& map) { remapRef(v, map); }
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

template <class T>
TypeBuilder<T> Registry::add(std::string name) {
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

} // namespace engine
