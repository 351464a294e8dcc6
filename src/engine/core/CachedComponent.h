// A component found by type on an object and kept for the frames that follow, for the per-frame
// paths that ask the same object every frame. It looks again only when asked about another object
// or when that object has gained components since. Components leave an object only with the
// object itself, whose id then no longer matches, so what is kept is never stale.
#pragma once

#include "engine/core/GameObject.h"

#include <cstddef>

namespace engine {

template <class T>
class CachedComponent {
public:
    // The first component of type T on `object`, or null; as GameObject::getComponent<T>.
    T* on(const GameObject& object) {
        if (object.id() != owner_ || object.components().size() != seenCount_) {
            found_ = object.getComponent<T>();
            owner_ = object.id();
            seenCount_ = object.components().size();
        }
        return found_;
    }

private:
    ObjectId owner_;
    size_t seenCount_ = 0;
    T* found_ = nullptr;
};

} // namespace engine
