// The red banner over the view while the aircraft stands on a runway the current clearance does
// not include: it names the runway and stays until the aircraft has left it. It tells the player
// where they are; the judgement of the entry is the route checker's, unchanged.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class DetectionManager;
class DetectionZone;

class RunwayBanner : public engine::Component {
public:
    engine::Ref<engine::Transform> aircraft; // the driven rig
    engine::Ref<engine::RectTransform> banner;
    engine::Ref<engine::Text> label;
    engine::Vec2 shown{0, 60};
    engine::Vec2 parked{0, 3000};

    void start() override;
    void update() override;

    // The runway zone, not on the route, whose box holds world point `at`; null if none.
    const DetectionZone* unclearedRunwayAt(const engine::Vec3& at) const;

private:
    struct Runway {
        engine::Ref<DetectionZone> zone;
        engine::Ref<engine::BoxCollider> box;
        // the box in the world, kept until its transform or its extent changes
        uint64_t version = 0;
        engine::Vec3 center{0, 0, 0}, size{0, 0, 0};
        engine::OrientedBox world{};
    };
    static const engine::OrientedBox& worldBox(Runway& runway, const engine::BoxCollider& box);
    // The registered runway zones with their boxes, taken again when the registry changes size.
    std::vector<Runway>& runways() const;

    engine::Ref<DetectionManager> route;
    mutable std::vector<Runway> runways_;
    mutable size_t registered_ = 0; // the registry's size when runways_ was taken
};
