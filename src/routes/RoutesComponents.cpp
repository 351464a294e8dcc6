#include "routes/RoutesComponents.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "routes/DetectionManager.h"
#include "routes/DetectionZone.h"
#include "routes/RunwayBanner.h"
#include "routes/StopBar.h"

void registerRoutesComponents(engine::Registry& registry) {
    // After the sound player and the voice packs, before the flow controller loads level 1.
    registry.add<DetectionManager>("DetectionManager")
        .order(-50)
        .field("stoppedAtFinish", &DetectionManager::stoppedAtFinish);
    registry.add<DetectionZone>("DetectionZone")
        .field("name", &DetectionZone::name)
        .enumField("detectionType", &DetectionZone::detectionType,
                   {"Taxiway", "Runway", "Finish", "FinishWithNoStop"});
    registry.add<RunwayBanner>("RunwayBanner")
        .field("aircraft", &RunwayBanner::aircraft)
        .field("banner", &RunwayBanner::banner)
        .field("label", &RunwayBanner::label)
        .field("shown", &RunwayBanner::shown)
        .field("parked", &RunwayBanner::parked);
    registry.add<StopBar>("StopBar")
        .field("runwayZones", &StopBar::runwayZones)
        .field("taxiwayZones", &StopBar::taxiwayZones);
}
