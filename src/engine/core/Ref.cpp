/*
 * Hands out table slots to live objects and takes them back, raising a slot's generation on
 * removal so that ids given out earlier stop resolving; the ownerId overloads lead a Ref's target
 * to the id it must check.
 */
#include "engine/core/Ref.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

std::vector<uint32_t>& ObjectTable::freeList() {
    static std::vector<uint32_t> list;
    return list;
}

ObjectId ObjectTable::add(GameObject* object) {
    auto& s = slots_;
    auto& free = freeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    auto& s = slots_;
    // A repeated removal fails this generation check, so a slot cannot enter the free list twice.
    if (id.index >= s.size() || s[id.index].generation != id.generation)
        return;
    s[id.index].object = nullptr;
    // skip 0 on wrap-around: it is the null generation
    if (++s[id.index].generation == 0)
        s[id.index].generation = 1;
    // Removing {3, 1} leaves slot 3 at generation 2; when it is reused, add returns {3, 2} and {3,
    // 1} still resolves to null.
    freeList().push_back(id.index);
}

ObjectId ownerId(const GameObject* object) {
    return object->id();
}
ObjectId ownerId(const Transform* transform) {
    return transform->gameObject().id();
}
ObjectId ownerId(const Component* component) {
    return component->gameObject().id();
}

} // namespace engine
