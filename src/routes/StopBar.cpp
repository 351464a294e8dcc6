/*
 * Lights or darkens a stop bar according to the route held by the route checker. update compares
 * the checker's stamp with the one last seen, and only on a change gathers the zone names and lets
 * clearedThrough decide which child shows.
 */
#include "routes/StopBar.h"

#include "engine/core/SceneLookup.h"
#include "routes/DetectionManager.h"

#include <algorithm>

namespace {
constexpr const char* kWho = "StopBar";

// An empty list of names gives false, so a bar with either of its lists empty stays lit.
bool holdsAny(const std::vector<std::string>& route, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return std::find(route.begin(), route.end(), n) != route.end();
    });
}
} // namespace

void StopBar::start() {
    manager_ = engine::findComponentOn<DetectionManager>(runtime(), "scripts", kWho);
    lit_ = gameObject().child("lit");
    dark_ = gameObject().child("dark");
    if (!lit_ || !dark_)
        engine::reportMissing(kWho,
                              "\"" + gameObject().name() + "\" needs the children \"lit\" and \"dark\"");
    // Lit until update has looked at a route.
    show(true);
}

void StopBar::update() {
    if (!manager_)
        return;
    // the route changes a few times a challenge, the frames go by sixty a second
    if (looked_ && manager_->routeStamp() == seenRoute_)
        return;
    // Needed besides the stamp: a first stamp of 0 would equal the initial seenRoute_ and be
    // passed over.
    looked_ = true;
    seenRoute_ = manager_->routeStamp();
    std::vector<std::string> names;
    for (const engine::GameObject* zone : manager_->routeObjects())
        names.push_back(zone->name());
    show(!clearedThrough(names));
}

bool StopBar::clearedThrough(const std::vector<std::string>& zones) const {
    return holdsAny(zones, runwayZones) && holdsAny(zones, taxiwayZones);
}

void StopBar::show(bool lit) {
    if (lit_)
        lit_->setActive(lit);
    if (dark_)
        dark_->setActive(!lit);
}
