// A trigger zone over a runway, a taxiway stretch, an apron or a challenge's end point. It knows
// its kind and display name; every entry is reported to the route checker, which judges it.
#pragma once

#include "engine/core/Component.h"

#include <string>

class ChallengeFlow;
class DetectionManager;

enum class DetectionType { Taxiway = 0, Runway = 1, Finish = 2, FinishWithNoStop = 3 };

// "Taxiway", "Runway", "Finish" or "FinishWithNoStop".
const char* detectionTypeName(DetectionType type);

class DetectionZone : public engine::Component {
public:
    std::string name; // display name for the supervisor's messages; not the scene object's name
    DetectionType detectionType = DetectionType::Taxiway;
    engine::Ref<ChallengeFlow> gameManager; // taken at start-up

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    std::string logLine(const char* verb) const;
    engine::Ref<DetectionManager> detectionManager;
};
