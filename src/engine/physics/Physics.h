// The physics world: colliders, triggers and wheeled bodies.
//
// Trigger detection runs after every fixed step. A pair is tested when at least one of the two
// colliders is a trigger and at least one has a rigid body (on its object or an ancestor), as
// moving things carry bodies and the static zones do not, so zones never report each other.
// The overlaps of this step are compared with those of the last step as sorted lists: exits are
// reported first, then entries, each to the components of both objects, in collider order; so the
// order of events is deterministic. A collider that is destroyed, deactivated or disabled while
// inside a trigger leaves it without an exit call. A broad phase grid holds the static colliders. Whether a
// collider has a body is read when colliders are added or removed (bodies are scene content).
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class WheelCollider;

class Physics {
public:
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);

    // One fixed step: wheeled bodies move, then triggers are detected.
    void step(float dt);
    void detectTriggers();

    size_t colliderCount() const { return colliders_.size(); }
    // Whether the two colliders overlapped at the last detection.
    bool touching(const Collider& a, const Collider& b) const;

private:
    struct Entry {
        Collider* collider;
        WorldShape shape;
        uint64_t version = 0; // transform version the shape was computed at
        bool dynamic = false;
    };
    struct Pair {
        uint64_t a, b; // serials, a < b
        Collider* ca;
        Collider* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    void refreshShapes();
    void rebuildGrid();
    void findOverlaps(std::vector<Pair>& found);
    void driveVehicles(float dt);
    void report(const Pair& pair, bool enter);

    std::vector<Entry> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Pair> touching_;
    bool gridDirty_ = true;
    float cellSize_ = 64;
    std::unordered_map<uint64_t, std::vector<uint32_t>> grid_; // cell → indices of static entries
    std::vector<uint32_t> large_;                              // statics too big for the grid
    std::vector<uint32_t> moving_;                             // indices of the entries with a body
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
    // reused every step, so that detection does not allocate
    std::vector<Pair> now_, exits_, enters_;
};

} // namespace engine
