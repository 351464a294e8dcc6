#include "routes/DetectionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Text.h"
#include "radio/Sounds.h"
#include "routes/ChallengeFlow.h"
#include "routes/DetectionZone.h"
#include "routes/JudgementPhrases.h"
#include "routes/RouteTables.h"
#include "routes/SupervisorPanel.h"
#include "routes/ZoneRegistry.h"

namespace {
constexpr const char* kWho = "DetectionManager";
} // namespace

void DetectionManager::start() {
    gameManager = componentOf<ChallengeFlow>(gameObject(), kWho);
    sounds = componentOf<Sounds>(gameObject(), kWho);
    supervisor = componentOf<SupervisorPanel>(gameObject(), kWho);
    if (gameManager)
        fillRegistry(gameManager->airport);
}

void DetectionManager::fillRegistry(const std::string& airport) {
    for (const std::string& name : zoneRegistryNames(airport)) {
        engine::GameObject* object = findSceneObject(runtime(), name, kWho);
        if (!object)
            continue;
        if (auto* zone = componentOf<DetectionZone>(*object, kWho))
            registry_[name] = zone;
    }
}

DetectionZone* DetectionManager::registeredZone(const std::string& objectName) const {
    auto it = registry_.find(objectName);
    return it == registry_.end() ? nullptr : it->second.get();
}

void DetectionManager::loadLevel() {
    ++setUps_;
    detectionZones.clear();
    if (!gameManager)
        return;
    const std::string& airport = gameManager->airport;
    const int level = gameManager->gameLevel;
    if (airport != "CYBW" && airport != "CYXX" && airport != "CYYJ" && airport != "CYPK")
        return;
    if (airport == "CYPK")
        engine::log().info("gameLevel=" + std::to_string(level));
    const Route* route = routeOf(airport, level);
    if (!route)
        return;
    // A zone missing from the scene was reported when the registry was filled; the route goes on without it.
    auto append = [this](std::string_view name) {
        if (DetectionZone* zone = registeredZone(std::string(name)))
            detectionZones.emplace_back(zone);
    };
    for (std::string_view name : route->allowed)
        append(name);
    append(route->finish);
    if (airport == "CYPK" && level == 3)
        engine::log().info("gameLevel=3, detectionZones.Count=" + std::to_string(detectionZones.size()));
}

const std::vector<const engine::GameObject*>& DetectionManager::routeObjects() const {
    refreshRouteObjects();
    return routeObjects_;
}

uint64_t DetectionManager::routeStamp() const {
    refreshRouteObjects();
    return routeStamp_;
}

void DetectionManager::refreshRouteObjects() const {
    const uint64_t frame = runtime().clock().frameCount();
    if (frame == routeObjectsFrame_ && setUps_ == routeObjectsSetUp_)
        return;
    routeObjectsFrame_ = frame;
    routeObjectsSetUp_ = setUps_;
    previousRouteObjects_.swap(routeObjects_);
    routeObjects_.clear();
    for (const auto& zone : detectionZones)
        if (zone)
            routeObjects_.push_back(&zone->gameObject());
    if (routeObjects_ != previousRouteObjects_)
        ++routeStamp_;
}

// By scene object name, not identity: the route names zones, the scene owns them.
bool DetectionManager::onRoute(const DetectionZone& zone) const {
    const std::string& name = zone.gameObject().name();
    for (const auto& member : detectionZones)
        if (member && member->gameObject().name() == name)
            return true;
    return false;
}

DetectionManager::Entry DetectionManager::judge(const DetectionZone& zone) const {
    if (onRoute(zone))
        return Entry::OnRoute;
    if (zone.detectionType == DetectionType::Runway)
        return Entry::Incursion;
    if (zone.detectionType == DetectionType::Taxiway)
        return Entry::TaxiError;
    return Entry::Ignored;
}

void DetectionManager::zoneDetected(DetectionZone& zone) {
    const Entry entry = judge(zone);
    if (entryJudged)
        entryJudged(zone, entry);
    if (entry == Entry::OnRoute) {
        if (zone.detectionType == DetectionType::Finish) {
            engine::log().info("You entered the finish");
            stoppedAtFinish = true;
        } else if (zone.detectionType == DetectionType::FinishWithNoStop && gameManager) {
            gameManager->stoppedAtFinish();
        }
        return;
    }
    if (entry == Entry::Incursion)
        judgeIncursion(zone);
    else if (entry == Entry::TaxiError)
        judgeTaxiError(zone);
}

void DetectionManager::judgeIncursion(const DetectionZone& zone) {
    if (sounds)
        sounds->playIncursion();
    if (gameManager) {
        gameManager->score_incursions += 1;
        if (gameManager->text_incursions)
            gameManager->text_incursions->text = std::to_string(gameManager->score_incursions);
        gameManager->score_incursions_temp += 1;
    }
    const std::string_view prefix = kIncursionPrefixes[static_cast<size_t>(engine::random().range(0, 10))];
    stoppedAtFinish = false;
    if (supervisor) {
        supervisor->removeMessage();
        supervisor->addMessage(SupervisorPanel::SupervisorMood::terrified, std::string(prefix) +
                                                                               "taxied onto active runway " +
                                                                               zone.name + "!  Get off!");
    }
}

void DetectionManager::judgeTaxiError(const DetectionZone& zone) {
    if (sounds)
        sounds->playWhoops();
    if (gameManager) {
        gameManager->score_taxiErrors += 1;
        if (gameManager->text_taxiErrors)
            gameManager->text_taxiErrors->text = std::to_string(gameManager->score_taxiErrors);
        gameManager->score_taxiErrors_temp += 1;
    }
    const std::string_view prefix = kTaxiErrorPrefixes[static_cast<size_t>(engine::random().range(0, 9))];
    stoppedAtFinish = false;
    if (supervisor) {
        supervisor->removeMessage();
        const bool apron = zone.name.find("apron") != std::string::npos;
        supervisor->addMessage(
            SupervisorPanel::SupervisorMood::angry,
            std::string(prefix) +
                (apron ? "did not follow instructions at " : "did not follow instructions at taxiway ") +
                zone.name);
    }
}
