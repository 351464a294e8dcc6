// Handles to scene objects and components that can outlive what they refer to.
// A Ref holds the address and the owning object's id; once that object is destroyed the id's
// generation no longer matches and the Ref reads as empty, never as a dangling pointer.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Component;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 is the null id
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Process-wide table of live objects; main thread only.
class ObjectTable {
public:
    static ObjectId add(GameObject* object);
    static void remove(ObjectId id);
    static GameObject* resolve(ObjectId id) {
        const auto& s = slots_;
        return id.generation != 0 && id.index < s.size() && s[id.index].generation == id.generation
                   ? s[id.index].object
                   : nullptr;
    }

private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 1;
    };
    // Inline, and constant-initialised: every reference resolves through it, many times a frame.
    inline static std::vector<Slot> slots_;
    static std::vector<uint32_t>& freeList();
};

ObjectId ownerId(const GameObject* object);
ObjectId ownerId(const Transform* transform);
ObjectId ownerId(const Component* component);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), owner_(target ? ownerId(target) : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return target_ && ObjectTable::resolve(owner_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether the reference was set at all, alive or not.
    bool assigned() const { return target_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* target_ = nullptr;
    ObjectId owner_;
};

} // namespace engine
