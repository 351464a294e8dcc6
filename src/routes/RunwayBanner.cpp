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

const DetectionZone* RunwayBanner::unclearedRunwayAt(const engine::Vec3& at) const {
    if (!route)
        return nullptr;
    for (const auto& [name, zone] : route->registeredZones()) {
        if (!zone || zone->detectionType != DetectionType::Runway || route->onRoute(*zone))
            continue;
        const auto* box = zone->gameObject().getComponent<engine::BoxCollider>();
        if (box && engine::contains(box->worldShape().box, at))
            return zone.get();
    }
    return nullptr;
}

void RunwayBanner::update() {
    if (!aircraft || !banner)
        return;
    const DetectionZone* runway = unclearedRunwayAt(aircraft->position());
    banner->anchoredPosition = runway ? shown : parked;
    if (runway && label)
        label->text = "RUNWAY " + runway->name + "  -  NOT CLEARED";
}
