// The objects of the running scene: an ordered list of roots, each owning its subtree.
// Hierarchy order (depth first, roots in order) is the order of lookups and of start-up.
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // First object of that name in hierarchy order, active or not; destroyed objects are skipped.
    GameObject* find(std::string_view name) const;
    // Object by path from the roots ("HUD/Map/marker").
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Visits every object in hierarchy order; return false from `visit` to stop.
    void forEach(const std::function<bool(GameObject&)>& visit) const;
    // The objects that have a component of type T, in hierarchy order. The walk over every object
    // is made again only after the hierarchy changed, so this is cheap to ask every frame. An
    // object destroyed during this frame may still be listed: check destroyed().
    template <class T>
    const std::vector<GameObject*>& objectsWith() const {
        Found& found = found_[std::type_index(typeid(T))];
        if (found.generation != GameObject::hierarchyGeneration()) {
            found.objects.clear();
            forEach([&](GameObject& o) {
                if (o.getComponent<T>())
                    found.objects.push_back(&o);
                return true;
            });
            found.generation = GameObject::hierarchyGeneration();
        }
        return found.objects;
    }

    GameObject& adoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> releaseRoot(GameObject& root);

    // True the first time `line` is said about this scene: a scene that lacks an object the game
    // looks up on every event would otherwise fill the log. Each scene load starts afresh.
    bool firstTimeSaid(const std::string& line) { return said_.insert(line).second; }

private:
    friend class Runtime;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::set<std::string, std::less<>> said_;
    struct Found {
        uint64_t generation = 0;
        std::vector<GameObject*> objects;
    };
    mutable std::unordered_map<std::type_index, Found> found_;
};

} // namespace engine
