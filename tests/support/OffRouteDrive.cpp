#include "support/OffRouteDrive.h"

#include "challenge/GameManager.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/input/Input.h"
#include "routes/RouteTables.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using engine::Vec2;

bool OffRouteDrive::arrive(const std::string& airport) {
    airport_ = airport;
    std::string error;
    layout = LayoutPlanner::load(repositoryContentDir() / "airports" / (airport + ".json"), error);
    if (!layout) {
        ADD_FAILURE() << error;
        return false;
    }
    route = routeOf(airport, 1);
    if (!route || !t_.load(airport)) {
        ADD_FAILURE() << "no first challenge at " << airport;
        return false;
    }
    game = t_.component<GameManager>("scripts");
    if (!game || !game->camera_transform) {
        ADD_FAILURE() << airport << " has no flow controller with a driven viewpoint";
        return false;
    }
    rig = game->camera_transform.get();
    auto* orbit = rig->gameObject().getComponent<OrbitApproachAndDelete>();
    for (int i = 0; i < 60 * 60 && orbit && !orbit->isTargetReached; ++i)
        t_.step();
    return true;
}

const airport::LayoutZone* OffRouteDrive::nearestOffRoute(const std::string& kind) const {
    const engine::Vec3 p = rig->position();
    const Vec2 here{p.x, p.z};
    const airport::LayoutZone* best = nullptr;
    for (const auto& z : layout->zones()) {
        const bool allowed =
            std::find(route->allowed.begin(), route->allowed.end(), z.object) != route->allowed.end();
        if (z.kind != kind || allowed || boxDistance(z.box, here) <= LayoutPlanner::kClearance)
            continue;
        if (!best || boxDistance(z.box, here) < boxDistance(best->box, here))
            best = &z;
    }
    return best;
}

bool OffRouteDrive::steerTowards(Vec2 target) {
    const engine::Vec3 p = rig->position();
    const Vec2 to = target - Vec2(p.x, p.z);
    if (glm::length(to) < 1)
        return true;
    const float error =
        std::fmod(glm::degrees(std::atan2(to.x, to.y)) - rig->eulerAngles().y + 540.0f, 360.0f) - 180.0f;
    t_.runtime->input().setAxis("Horizontal", std::clamp(error / 2, -1.0f, 1.0f));
    t_.runtime->input().setAxis("Vertical", std::abs(error) > 2 ? 0.0f : 1.0f);
    return false;
}

bool OffRouteDrive::enter(const airport::LayoutZone& zone) {
    const bool runway = zone.kind == "Runway";
    const int before = runway ? game->score_incursions : game->score_taxiErrors;
    for (int i = 0; i < 60 * 600; ++i) {
        steerTowards(zone.box.centre);
        t_.step();
        if ((runway ? game->score_incursions : game->score_taxiErrors) != before)
            return true;
    }
    return false;
}

bool OffRouteDrive::finish() {
    const auto finish = std::find_if(layout->zones().begin(), layout->zones().end(),
                                     [&](const airport::LayoutZone& z) { return z.object == route->finish; });
    if (finish == layout->zones().end()) {
        ADD_FAILURE() << "the layout has no zone " << route->finish;
        return false;
    }
    for (int i = 0; i < 60 * 600 && !game->motionPaused; ++i) {
        if (steerTowards(finish->box.centre)) {
            t_.runtime->input().setAxis("Horizontal", 0);
            t_.runtime->input().setAxis("Vertical", 0);
        }
        t_.step();
    }
    t_.runtime->input().setAxis("Horizontal", 0);
    t_.runtime->input().setAxis("Vertical", 0);
    return game->motionPaused;
}
