/*
 * Shows a banner while the aircraft is inside the box of a runway zone that is not on the route.
 * Each frame update asks unclearedRunwayAt, which walks a kept list of runway zones and their
 * colliders, and then moves the banner between its shown and parked places. start has to run
 * first, as it finds the route checker; without one no runway is reported.
 */
#include "routes/RunwayBanner.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "routes/DetectionManager.h"
#include "routes/DetectionZone.h"

namespace {
constexpr const char* kWho = "RunwayBanner";

} // namespace

void RunwayBanner::start() {
    route = findComponentOn<DetectionManager>(runtime(), "scripts", kWho);
    requireField(aircraft, kWho, "aircraft");
    requireField(banner, kWho, "banner");
}

std::vector<RunwayBanner::Runway>& RunwayBanner::runways() const {
    const auto& zones = route->registeredZones();
    if (zones.size() == registered_)
        return runways_;
    // A zone's detectionType is read only here, so the list stands until the number of registered
    // zones changes.
    registered_ = zones.size();
    runways_.clear();
    for (const auto& [name, zone] : zones)
        if (zone && zone->detectionType == DetectionType::Runway)
            runways_.push_back({zone, zone->gameObject().getComponent<engine::BoxCollider>()});
    return runways_;
}

const engine::OrientedBox& RunwayBanner::worldBox(Runway& runway, const engine::BoxCollider& box) {
    const uint64_t version = box.transform().version();
    // The centre and size belong to the collider, not to its transform, so the version alone would
    // not tell of a change in them.
    if (runway.version != version || !engine::sameBits(runway.center, box.center) ||
        !engine::sameBits(runway.size, box.size)) {
        runway.world = box.worldShape().box;
        runway.version = version;
        runway.center = box.center;
        runway.size = box.size;
    }
    return runway.world;
}

const DetectionZone* RunwayBanner::unclearedRunwayAt(const engine::Vec3& at) const {
    if (!route)
        return nullptr;
    for (Runway& runway : runways()) {
        // where the aircraft stands first: that is a few sums, the route is a search by name
        const DetectionZone* zone = runway.zone.get();
        const engine::BoxCollider* box = runway.box.get();
        if (zone && box && engine::contains(worldBox(runway, *box), at) && !route->onRoute(*zone))
            return zone;
    }
    return nullptr;
}

void RunwayBanner::update() {
    if (!aircraft || !banner)
        return;
    const DetectionZone* runway = unclearedRunwayAt(aircraft->position());
    // The banner is moved rather than switched off, and its label keeps the last text while
    // parked.
    banner->anchoredPosition = runway ? shown : parked;
    if (runway && label)
        label->text = "RUNWAY " + runway->name + "  -  NOT CLEARED";
}
