/*
 * Looks up objects in the running scene and moves whole trees in and out of its list of roots.
 * Searches by name and tag share one depth-first walk, while path lookup starts straight from the
 * roots. Both edits of the list report a hierarchy change, on which the cached lists of
 * objectsWith depend.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {

// False means the visitor asked to stop, and it ends the walk at each level above. A destroyed
// object gives true: its subtree is skipped and its siblings still follow.
bool visitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (object.destroyed())
        return true;
    if (!visit(object))
        return false;
    for (auto& child : object.children())
        if (!visitTree(*child, visit))
            return false;
    return true;
}

} // namespace

void Scene::forEach(const std::function<bool(GameObject&)>& visit) const {
    // by index: a visitor may add roots
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!visitTree(*roots_[i], visit))
            return;
}

GameObject* Scene::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEach([&](GameObject& o) {
        if (o.name() != name)
            return true;
        found = &o;
        return false;
    });
    return found;
}

// For "/HUD/Map" the slash is dropped, "HUD" picks the root and "Map" is left to child(). Roots
// may share a name, so the next one is tried when the first lacks the rest.
GameObject* Scene::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->destroyed() || root->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->child(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEach([&](GameObject& o) {
        if (o.tag() != tag)
            return true;
        found = &o;
        return false;
    });
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    forEach([&](GameObject& o) {
        if (o.tag() == tag)
            found.push_back(&o);
        return true;
    });
    return found;
}

GameObject& Scene::adoptRoot(std::unique_ptr<GameObject> root) {
    GameObject& adopted = *root;
    adopted.parent_ = nullptr;
    roots_.push_back(std::move(root));
    GameObject::hierarchyChanged();
    adopted.refreshActive(true);
    adopted.transform().markDirty();
    return adopted;
}

// Null if `root` is not in the list; otherwise the caller owns it and the other roots keep their
// order.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots_.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    GameObject::hierarchyChanged();
    return owned;
}

} // namespace engine
