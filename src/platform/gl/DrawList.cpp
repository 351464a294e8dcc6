#include "platform/gl/DrawList.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kAnimationSeconds = 1.5f;

// The open/close tween of an animated object: it rises by its own height when opened.
Mat4 animationOffset(const Animator& animator, double time) {
    const float t =
        std::clamp(static_cast<float>(time - animator.stateChangedAt) / kAnimationSeconds, 0.0f, 1.0f);
    const float eased = t * t * (3 - 2 * t);
    float open = 0;
    if (animator.state == "open")
        open = eased;
    else if (animator.state == "close" && animator.triggers.size() >= 2 &&
             animator.triggers[animator.triggers.size() - 2] == "open")
        open = 1 - eased;
    float height = 2;
    if (const auto* mesh = animator.gameObject().getComponent<MeshRenderer>())
        height = mesh->bounds().size().y * 0.95f;
    return glm::translate(Mat4(1), Vec3(0, open * height, 0));
}

} // namespace

void DrawList::update(const Scene& scene, double time) {
    if (&scene != scene_ || generation_ != GameObject::hierarchyGeneration()) {
        scene_ = &scene;
        generation_ = GameObject::hierarchyGeneration();
        entries_.clear();
        animated_.clear();
        for (const auto& root : scene.roots())
            add(*root, -1);
    }
    // parents come before their children, so each offset builds on the one above it
    offsets_.resize(animated_.size());
    moving_.assign(animated_.size(), 0);
    for (size_t i = 0; i < animated_.size(); ++i) {
        const Animated& a = animated_[i];
        const bool parentMoves = a.parent >= 0 && moving_[static_cast<size_t>(a.parent)];
        const Mat4 parent = parentMoves ? offsets_[static_cast<size_t>(a.parent)] : Mat4(1);
        if (a.animator->enabled()) {
            offsets_[i] = parentMoves ? animationOffset(*a.animator, time) * parent
                                      : animationOffset(*a.animator, time);
            moving_[i] = 1;
        } else {
            offsets_[i] = parent;
            moving_[i] = parentMoves;
        }
    }
}

const Mat4* DrawList::animation(const Entry& entry) const {
    if (entry.animated < 0 || !moving_[static_cast<size_t>(entry.animated)])
        return nullptr;
    return &offsets_[static_cast<size_t>(entry.animated)];
}

void DrawList::add(GameObject& object, int animated) {
    if (object.destroyed())
        return; // gone at the end of this frame, which changes the hierarchy
    if (const auto* animator = object.getComponent<Animator>()) {
        animated_.push_back({animator, animated});
        animated = static_cast<int>(animated_.size()) - 1;
    }
    for (const auto& c : object.components()) {
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get()))
            entries_.push_back({&object, mesh, nullptr, animated});
        else if (const auto* line = dynamic_cast<const LineRenderer*>(c.get()))
            entries_.push_back({&object, nullptr, line, animated});
    }
    for (const auto& child : object.children())
        add(*child, animated);
}

} // namespace engine
