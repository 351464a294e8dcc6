#include "challenge/DebriefRecorder.h"

#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/physics/Collider.h"
#include "routes/DetectionManager.h"
#include "routes/DetectionZone.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
constexpr const char* kWho = "DebriefRecorder";

const char* kindOf(DetectionManager::Entry entry) {
    switch (entry) {
    case DetectionManager::Entry::OnRoute:
        return "route";
    case DetectionManager::Entry::TaxiError:
        return "taxiError";
    case DetectionManager::Entry::Incursion:
        return "incursion";
    case DetectionManager::Entry::Ignored:
        break;
    }
    return nullptr;
}

const char* moodWord(Panel_supervisor::SupervisorMood mood) {
    using Mood = Panel_supervisor::SupervisorMood;
    switch (mood) {
    case Mood::neutral:
        return "neutral";
    case Mood::pleased:
        return "pleased";
    case Mood::happy:
        return "happy";
    case Mood::veryhappy:
        return "veryhappy";
    default:
        return "other";
    }
}
} // namespace

void DebriefRecorder::start() {
    game = componentOf<GameManager>(gameObject(), kWho);
    route = componentOf<DetectionManager>(gameObject(), kWho);
}

void DebriefRecorder::lateUpdate() {
    if (!game || !game->camera_transform)
        return;
    if (game->gameLevel != level_)
        restart();
    if (game->motionPaused != paused_) {
        paused_ = game->motionPaused;
        if (paused_)
            finish();
    }
    const auto* orbit = game->camera_transform->gameObject().getComponent<OrbitApproachAndDelete>();
    if (paused_ || (orbit && orbit->target && !orbit->isTargetReached))
        return;
    const engine::Vec3 at = game->camera_transform->position();
    record(at);
    noteZones(at);
}

void DebriefRecorder::restart() {
    level_ = game->gameLevel;
    path_.clear();
    events_.clear();
    inside_.clear();
    sincePoint_ = 0;
}

void DebriefRecorder::record(const engine::Vec3& at) {
    const engine::Vec2 here(at.x, at.z);
    sincePoint_ += runtime().clock().delta();
    if (!path_.empty() && sincePoint_ < pointSeconds && glm::length(here - path_.back()) < pointDistance)
        return;
    path_.push_back(here);
    sincePoint_ = 0;
}

void DebriefRecorder::noteZones(const engine::Vec3& at) {
    if (!route)
        return;
    std::vector<std::string> now;
    for (const auto& [name, zone] : route->registeredZones()) {
        const auto* box = zone ? zone->gameObject().getComponent<engine::BoxCollider>() : nullptr;
        if (!box || !engine::contains(box->worldShape().box, at))
            continue;
        now.push_back(name);
        if (std::find(inside_.begin(), inside_.end(), name) != inside_.end())
            continue;
        if (const char* kind = kindOf(route->judge(*zone)))
            events_.push_back({kind, name, {at.x, at.z}});
    }
    inside_ = std::move(now);
}

void DebriefRecorder::finish() {
    if (game->camera_transform) { // the stop itself ends the path
        const engine::Vec3 at = game->camera_transform->position();
        path_.emplace_back(at.x, at.z);
    }
    auto round = [](float v) { return std::round(v * 10) / 10; };
    nlohmann::json line{{"airport", game->airport},
                        {"level", game->gameLevel},
                        {"verdict",
                         {{"mood", moodWord(game->mood)},
                          {"taxiErrors", game->score_taxiErrors_temp},
                          {"incursions", game->score_incursions_temp}}}};
    nlohmann::json path = nlohmann::json::array();
    for (const engine::Vec2& p : path_)
        path.push_back({round(p.x), round(p.y)});
    line["path"] = path;
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : events_)
        events.push_back({{"kind", e.kind}, {"zone", e.zone}, {"at", {round(e.at.x), round(e.at.y)}}});
    line["events"] = events;
    last_ = line.dump();
    if (sink)
        sink(last_);
}
