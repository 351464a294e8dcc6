#include "routes/DetectionZone.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLookup.h"
#include "routes/ChallengeFlow.h"
#include "routes/DetectionManager.h"

const char* detectionTypeName(DetectionType type) {
    switch (type) {
    case DetectionType::Taxiway:
        return "Taxiway";
    case DetectionType::Runway:
        return "Runway";
    case DetectionType::Finish:
        return "Finish";
    case DetectionType::FinishWithNoStop:
        return "FinishWithNoStop";
    }
    return "";
}

void DetectionZone::start() {
    detectionManager = findComponentOn<DetectionManager>(runtime(), "scripts", "DetectionZone");
    gameManager = findComponentOn<ChallengeFlow>(runtime(), "scripts", "DetectionZone");
}

std::string DetectionZone::logLine(const char* verb) const {
    return std::string(verb) + detectionTypeName(detectionType) + " " + name + ": " + gameObject().name();
}

// Any collider counts: the scene lets only the aircraft move through the zones.
void DetectionZone::onTriggerEnter(engine::Collider& /*other*/) {
    engine::log().info(logLine("Entered "));
    if (detectionType == DetectionType::Finish) {
        engine::log().info("type entered was 'finish'");
        if (gameManager)
            gameManager->inFinishZone = true;
    }
    if (detectionManager)
        detectionManager->zoneDetected(*this);
}

void DetectionZone::onTriggerExit(engine::Collider& /*other*/) {
    engine::log().info(logLine("Exited "));
    if (detectionType == DetectionType::Finish && gameManager)
        gameManager->inFinishZone = false;
}
