// The route checker on "scripts": registers the airport's zones by object name at start-up,
// rebuilds the current challenge's route on every set-up, and judges every zone entry — runway
// incursions, taxi errors and the arming of the finish.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ChallengeFlow;
class DetectionZone;
class Sounds;
class SupervisorPanel;

class DetectionManager : public engine::Component {
public:
    engine::Ref<Sounds> sounds;                             // taken at start-up
    bool stoppedAtFinish = false;                           // the finish is armed
    std::vector<engine::Ref<DetectionZone>> detectionZones; // the current route, finish zone last
    engine::Ref<SupervisorPanel> supervisor;                // taken at start-up

    // Fills the zone registry for the scene's airport; runs before the flow controller loads level 1.
    void start() override;
    // Rebuilds detectionZones for the flow controller's airport and (already raised) gameLevel.
    void loadLevel();
    // Judges one entry into `zone`.
    void zoneDetected(DetectionZone& zone);

    // The zone registered under a scene object name, or null.
    DetectionZone* registeredZone(const std::string& objectName) const;
    // Every registered zone, by scene object name.
    const std::map<std::string, engine::Ref<DetectionZone>>& registeredZones() const { return registry_; }
    // The scene objects of the current route's zones that are still there, in route order. Worked
    // out once a frame (and again after a set-up) for the many readers that look every frame.
    const std::vector<const engine::GameObject*>& routeObjects() const;
    // Rises whenever routeObjects() reads differently from the time before.
    uint64_t routeStamp() const;
    // The zone belongs to the current route (by scene object name).
    bool onRoute(const DetectionZone& zone) const;
    // How an entry into `zone` is judged on the current route.
    enum class Entry { OnRoute, TaxiError, Incursion, Ignored };
    Entry judge(const DetectionZone& zone) const;
    // Told of every entry as it is judged (ignored ones too), before the judgement acts on it.
    std::function<void(const DetectionZone& zone, Entry entry)> entryJudged;

private:
    void fillRegistry(const std::string& airport);
    void judgeIncursion(const DetectionZone& zone);
    void judgeTaxiError(const DetectionZone& zone);

    engine::Ref<ChallengeFlow> gameManager;
    std::map<std::string, engine::Ref<DetectionZone>> registry_;
    uint64_t setUps_ = 0; // routes built so far
    void refreshRouteObjects() const;
    mutable std::vector<const engine::GameObject*> routeObjects_, previousRouteObjects_;
    mutable uint64_t routeObjectsFrame_ = UINT64_MAX, routeObjectsSetUp_ = 0, routeStamp_ = 0;
};
