#include "challenge/DebriefRecorder.h"

#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/physics/Collider.h"
#include "readback/ReadbackPractice.h"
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

// The centre line of each zone of the current route: its box's longer side, seen from above.
std::vector<std::array<engine::Vec2, 2>> clearedRoute(const DetectionManager& route) {
    std::vector<std::array<engine::Vec2, 2>> lines;
    for (const auto& zone : route.detectionZones) {
        const auto* box = zone ? zone->gameObject().getComponent<engine::BoxCollider>() : nullptr;
        if (!box)
            continue;
        const engine::OrientedBox b = box->worldShape().box;
        const int along = b.half.x >= b.half.z ? 0 : 2;
        const engine::Vec3 reach = b.axes[along] * b.half[along];
        lines.push_back({engine::Vec2(b.center.x - reach.x, b.center.z - reach.z),
                         engine::Vec2(b.center.x + reach.x, b.center.z + reach.z)});
    }
    return lines;
}

} // namespace

const char* DebriefRecorder::moodName(Panel_supervisor::SupervisorMood mood) {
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

void DebriefRecorder::start() {
    game = componentOf<GameManager>(gameObject(), kWho);
    route = componentOf<DetectionManager>(gameObject(), kWho);
    // each entry as the route checker judges it, where the aircraft is at that moment: the
    // aircraft's collider may enter a zone that its centre never reaches
    if (route)
        route->entryJudged = [this](const DetectionZone& zone, DetectionManager::Entry entry) {
            noteEntry(zone, entry);
        };
}

void DebriefRecorder::onDestroy() {
    if (route)
        route->entryJudged = nullptr;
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
    const auto* orbit = orbit_.on(game->camera_transform->gameObject());
    if (paused_ || (orbit && orbit->flyingIn()))
        return;
    record(game->camera_transform->position());
}

void DebriefRecorder::restart() {
    level_ = game->gameLevel;
    path_.clear();
    events_.clear();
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

void DebriefRecorder::noteEntry(const DetectionZone& zone, DetectionManager::Entry entry) {
    const char* kind = kindOf(entry);
    if (!kind || !game || !game->camera_transform)
        return;
    const engine::Vec3 at = game->camera_transform->position();
    events_.push_back({kind, zone.gameObject().name(), {at.x, at.z}});
}

namespace {

std::string readbackOf(const GameManager& game) {
    const auto* readback = game.gameObject().getComponent<ReadbackPractice>();
    return readback ? readback->debriefJson() : std::string();
}

} // namespace

void DebriefRecorder::finish() {
    if (game->camera_transform) { // the stop itself ends the path
        const engine::Vec3 at = game->camera_transform->position();
        path_.emplace_back(at.x, at.z);
    }
    last_ = {game->gameLevel,
             game->mood,
             game->score_taxiErrors_temp,
             game->score_incursions_temp,
             path_,
             events_,
             route ? clearedRoute(*route) : std::vector<std::array<engine::Vec2, 2>>{},
             readbackOf(*game)};
    if (sink)
        sink(lastDebrief());
}

std::string DebriefRecorder::lastDebrief() const {
    auto round = [](float v) { return std::round(v * 10) / 10; };
    nlohmann::json line{{"airport", game ? game->airport : std::string()},
                        {"level", last_.level},
                        {"verdict",
                         {{"mood", moodName(last_.mood)},
                          {"taxiErrors", last_.taxiErrors},
                          {"incursions", last_.incursions}}}};
    nlohmann::json path = nlohmann::json::array();
    for (const engine::Vec2& p : last_.path)
        path.push_back({round(p.x), round(p.y)});
    line["path"] = path;
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : last_.events)
        events.push_back({{"kind", e.kind}, {"zone", e.zone}, {"at", {round(e.at.x), round(e.at.y)}}});
    line["events"] = events;
    if (!last_.readback.empty())
        line["readback"] = nlohmann::json::parse(last_.readback);
    return line.dump();
}
