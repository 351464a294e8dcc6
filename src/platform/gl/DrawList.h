// The scene's renderers in hierarchy order, each with the animated object it moves with. Finding
// them walks every object, so the list is made again only after the hierarchy changed; what can
// change from frame to frame (active flags, enabled renderers, animation states) is read each
// frame by the one who draws.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animator;
class Component;
class GameObject;
class LineRenderer;
class MeshRenderer;
class Scene;

class DrawList {
public:
    struct Entry {
        GameObject* object;
        const MeshRenderer* mesh; // one of mesh and line is set
        const LineRenderer* line;
        int animated; // the nearest animated object at or above it (index into animated_), or -1
    };

    // Brings the list up to date with the scene's hierarchy and works out this frame's animation
    // offsets at game time `time`.
    void update(const Scene& scene, double time);
    const std::vector<Entry>& entries() const { return entries_; }
    // The animation offset an entry is drawn with this frame, or null when nothing above it moves.
    const Mat4* animation(const Entry& entry) const;

private:
    struct Animated {
        const Animator* animator;
        int parent; // the animated object above it, or -1
    };

    void add(GameObject& object, int animated);

    const Scene* scene_ = nullptr;
    uint64_t generation_ = 0;
    std::vector<Entry> entries_;
    std::vector<Animated> animated_;
    std::vector<Mat4> offsets_;
    std::vector<char> moving_; // whether offsets_ holds an offset (an enabled animator at or above)
};

} // namespace engine
