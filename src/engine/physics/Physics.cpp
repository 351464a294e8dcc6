/*
 * Moves vehicles, then finds which colliders overlap and tells components when a pair begins or
 * ends. Vehicles go first so that the triggers see this step's positions. World shapes are cached,
 * static colliders are filed in a grid over x and z, and each moving collider is tested against
 * the statics near it and the other moving ones. The sorted pairs are compared with those of the
 * step before, and the differences become exits and enters.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {
constexpr size_t kMaxCellsPerCollider = 4096;

uint64_t cellKey(int x, int z) {
    // The casts to 32 bits stop a negative z from spreading its sign over the half that holds x:
    // (1, -1) becomes 0x00000001FFFFFFFF.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

struct CellRange {
    int x0, x1, z0, z1;
};

// The grid cells under a shape seen from above; none for a shape that would cover more than
// kMaxCellsPerCollider cells, or that is not finite, so that no walk over cells is ever long.
std::optional<CellRange> cellsUnder(const WorldShape& shape, float cellSize) {
    // Both ends are included: with cells of 10, a shape from -5 to 12 covers cells -1 to 1, three
    // in all.
    const double x0 = std::floor(shape.aabbMin.x / cellSize), x1 = std::floor(shape.aabbMax.x / cellSize);
    const double z0 = std::floor(shape.aabbMin.z / cellSize), z1 = std::floor(shape.aabbMax.z / cellSize);
    const double cells = (x1 - x0 + 1) * (z1 - z0 + 1);
    // Written as a negated range so that NaN, which fails every comparison, is turned away too.
    if (!(cells >= 1 && cells <= kMaxCellsPerCollider))
        return std::nullopt;
    const double limit = std::numeric_limits<int>::max() / 2;
    // A small shape very far out passes the count but not this: the casts to int, and the loops
    // stepping past the last cell, must stay in range.
    if (!(std::abs(x0) < limit && std::abs(x1) < limit && std::abs(z0) < limit && std::abs(z1) < limit))
        return std::nullopt;
    return CellRange{static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(z0), static_cast<int>(z1)};
}
} // namespace

void Physics::add(Collider& collider) {
    // Version 0 matches no transform, as those start at 1, so the next refresh takes the shape.
    colliders_.push_back({&collider, {}, 0, false}); // moving or not is settled when the grid is built
    gridDirty_ = true;
}

void Physics::remove(Collider& collider) {
    // The collider's pairs go with it, without an exit, so touching_ keeps no pointer to it.
    // Erasing also shifts the indices the grid holds, hence the rebuild.
    std::erase_if(colliders_, [&](const Entry& e) { return e.collider == &collider; });
    std::erase_if(touching_, [&](const Pair& p) { return p.ca == &collider || p.cb == &collider; });
    gridDirty_ = true;
}

void Physics::add(WheelCollider& wheel) {
    wheels_.push_back(&wheel);
}

void Physics::remove(WheelCollider& wheel) {
    std::erase(wheels_, &wheel);
}

void Physics::step(float dt) {
    driveVehicles(dt);
    detectTriggers();
}

bool Physics::touching(const Collider& a, const Collider& b) const {
    // Pairs are stored with the lower serial first, so the order of the arguments does not matter.
    // The answer is that of the last trigger detection.
    const uint64_t lo = std::min(a.serial(), b.serial()), hi = std::max(a.serial(), b.serial());
    return std::any_of(touching_.begin(), touching_.end(),
                       [&](const Pair& p) { return p.a == lo && p.b == hi; });
}

void Physics::refreshShapes() {
    for (auto& e : colliders_) {
        const uint64_t version = e.collider->transform().version();
        if (e.version == version)
            continue;
        e.shape = e.collider->worldShape();
        e.version = version;
        if (!e.dynamic)
            gridDirty_ = true; // a static moved
    }
}

void Physics::rebuildGrid() {
    grid_.clear();
    large_.clear();
    moving_.clear();
    // Settled for all entries before any is filed, as moving ones stay out of the grid and can
    // then move without a rebuild.
    for (auto& e : colliders_)
        e.dynamic = e.collider->attachedRigidbody() != nullptr;
    for (uint32_t i = 0; i < colliders_.size(); ++i) {
        const Entry& e = colliders_[i];
        if (e.dynamic) {
            moving_.push_back(i);
            continue;
        }
        const auto cells = cellsUnder(e.shape, cellSize_);
        if (!cells) {
            large_.push_back(i);
            continue;
        }
        for (int x = cells->x0; x <= cells->x1; ++x)
            for (int z = cells->z0; z <= cells->z1; ++z)
                grid_[cellKey(x, z)].push_back(i);
    }
    stamp_.assign(colliders_.size(), 0);
    gridDirty_ = false;
}

void Physics::detectTriggers() {
    refreshShapes();
    if (gridDirty_)
        rebuildGrid();
    findOverlaps(now_);

    exits_.clear();
    enters_.clear();
    // Both lists must be sorted. With pairs 1-2 and 1-3 before, and 1-3 and 2-3 now, 1-2 is an
    // exit and 2-3 an enter.
    std::set_difference(touching_.begin(), touching_.end(), now_.begin(), now_.end(),
                        std::back_inserter(exits_));
    std::erase_if(exits_,
                  [](const Pair& p) { return !p.ca->isActiveAndEnabled() || !p.cb->isActiveAndEnabled(); });
    std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(enters_));
    // Swapped before reporting, so a handler that calls touching() gets the new state. Exits are
    // told before enters.
    touching_.swap(now_);
    for (const Pair& p : exits_)
        report(p, false);
    for (const Pair& p : enters_)
        report(p, true);
}

// The pairs that overlap now, sorted: each moving collider against the other moving ones and
// against the statics in the grid cells under it.
void Physics::findOverlaps(std::vector<Pair>& now) {
    now.clear();
    auto consider = [&](const Entry& a, const Entry& b) {
        if (!overlaps(a.shape, b.shape))
            return; // first, as most candidates are apart: it reads only the entries
        if (!a.collider->isTrigger && !b.collider->isTrigger)
            return;
        if (&a.collider->gameObject() == &b.collider->gameObject())
            return;
        if (!a.collider->isActiveAndEnabled() || !b.collider->isActiveAndEnabled())
            return; // gone, switched off or being destroyed: the pair ends without an exit
        Pair p{a.collider->serial(), b.collider->serial(), a.collider, b.collider};
        // One fixed order per pair, whichever collider was found first; otherwise the comparison
        // with the last step would see a different pair.
        if (p.a > p.b) {
            std::swap(p.a, p.b);
            std::swap(p.ca, p.cb);
        }
        now.push_back(p);
    };

    for (size_t m = 0; m < moving_.size(); ++m) {
        const Entry& d = colliders_[moving_[m]];
        // other moving colliders: few, so all pairs
        for (size_t n = m + 1; n < moving_.size(); ++n)
            consider(d, colliders_[moving_[n]]);
        // A new number makes all older stamps stale without clearing them. A static filed in four
        // cells under this collider is thus tested once, not four times.
        ++query_;
        auto visit = [&](uint32_t s) {
            if (stamp_[s] == query_)
                return;
            stamp_[s] = query_;
            consider(d, colliders_[s]);
        };
        for (uint32_t s : large_)
            visit(s);
        const auto cells = cellsUnder(d.shape, cellSize_);
        if (!cells) {
            // as big as the grid or bigger: every static is a candidate
            for (uint32_t s = 0; s < colliders_.size(); ++s)
                if (!colliders_[s].dynamic)
                    visit(s);
            continue;
        }
        for (int x = cells->x0; x <= cells->x1; ++x)
            for (int z = cells->z0; z <= cells->z1; ++z) {
                auto it = grid_.find(cellKey(x, z));
                if (it != grid_.end())
                    for (uint32_t s : it->second)
                        visit(s);
            }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
}

void Physics::report(const Pair& pair, bool enter) {
    auto tell = [enter](Collider& self, Collider& other) {
        // copy: a handler may add components
        std::vector<Component*> targets;
        for (auto& c : self.gameObject().components())
            if (c->type().hasTriggers)
                targets.push_back(c.get());
        for (Component* c : targets) {
            // Asked again at its turn, since an earlier handler may have switched this component
            // off.
            if (!c->isActiveAndEnabled())
                continue;
            if (enter)
                c->onTriggerEnter(other);
            else
                c->onTriggerExit(other);
        }
    };
    tell(*pair.ca, *pair.cb);
    tell(*pair.cb, *pair.ca);
}

// A simple flat-ground vehicle: the wheels' torque accelerates the body along its heading, drag
// slows it, and the steered wheels turn it like a bicycle with the wheels' spacing as wheelbase.
void Physics::driveVehicles(float dt) {
    // Each body is listed once, however many wheels it has; kinematic bodies are not driven.
    std::vector<Rigidbody*> bodies;
    for (WheelCollider* w : wheels_)
        if (Rigidbody* b = w->body();
            b && !b->isKinematic && std::find(bodies.begin(), bodies.end(), b) == bodies.end())
            bodies.push_back(b);
    for (Rigidbody* body : bodies) {
        if (!body->isActiveAndEnabled())
            continue;
        Transform& t = body->transform();
        float torque = 0, steer = 0, brake = 0, radius = 0.35f;
        int steered = 0;
        float frontZ = 0, rearZ = 0;
        int fronts = 0, rears = 0;
        std::vector<WheelCollider*> own;
        for (WheelCollider* w : wheels_) {
            if (w->body() != body || !w->isActiveAndEnabled())
                continue;
            own.push_back(w);
            torque += w->motorTorque;
            brake += w->brakeTorque;
            radius = w->radius;
            // In the body's own space, z tells front wheels (0 or more) from rear ones.
            const float z = t.inverseTransformPoint(w->transform().position()).z;
            // Wheels standing straight stay out of the average: two at 20 and 24 degrees with two
            // at 0 steer by 22, not 11.
            if (w->steerAngle != 0) {
                steer += w->steerAngle;
                ++steered;
            }
            if (z >= 0) {
                frontZ += z;
                ++fronts;
            } else {
                rearZ += z;
                ++rears;
            }
        }
        if (own.empty())
            continue;
        // Mean front z minus mean rear z: 1.2 and -1.3 give 2.5. A side without wheels counts as 1
        // or -1, and the floor of 0.5 keeps the later division from blowing up.
        const float wheelbase =
            std::max(0.5f, (fronts ? frontZ / fronts : 1.0f) - (rears ? rearZ / rears : -1.0f));
        const Vec3 forward = t.forward();
        // Only the part of the velocity along the heading is kept, so sideways motion is lost; a
        // negative speed is reversing.
        float speed = glm::dot(body->velocity, forward);
        // Torque over radius is force, and force over mass is acceleration: torque 350, radius
        // 0.35 and mass 1000 add 1 unit of speed per second. The radius is that of the last wheel
        // visited.
        speed += (torque / std::max(0.01f, radius) / std::max(1.0f, body->mass)) * dt;
        // Held at 0 or above, so a long step can stop the body but not throw it backwards; braking
        // does the same. A brake sum of 500 over 0.02 seconds leaves 95 percent of the speed, and
        // sums above 1000 brake no harder.
        speed *= std::max(0.0f, 1.0f - body->drag * dt);
        if (brake > 0)
            speed *= std::max(0.0f, 1.0f - std::min(1.0f, brake / 1000.0f) * dt * 5);
        const float steerAngle = steered ? steer / steered : 0;
        // Speed 10, steering 10 degrees and wheelbase 2.5 give 10 * 0.176 / 2.5 = 0.705 radians,
        // about 40 degrees, per second. At speed 0 nothing turns, and reversing turns the other
        // way.
        body->yawRate = glm::degrees(speed * std::tan(glm::radians(steerAngle)) / wheelbase);
        if (!body->freezeRotation)
            t.rotate({0, body->yawRate * dt, 0}, Space::World);
        // Read again because the turn above changed it. Dropping y keeps the motion level.
        const Vec3 heading = t.forward();
        body->velocity = Vec3(heading.x, 0, heading.z) * speed;
        Vec3 p = t.position() + body->velocity * dt;
        t.setPosition(p);
        // Each wheel rolls by its own radius: speed 7 over 0.02 seconds at radius 0.35 is 0.4
        // radians, about 23 degrees. The remainder keeps the sign, so reversing can give negative
        // angles.
        for (WheelCollider* w : own)
            w->spinDegrees_ =
                std::fmod(w->spinDegrees_ + glm::degrees(speed * dt / std::max(0.01f, w->radius)), 360.0f);
    }
}

} // namespace engine
