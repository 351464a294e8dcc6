// A stop bar at a runway holding position: red lamps across the taxiway, lit, and switched off
// while the current clearance takes the aircraft across this holding position onto the runway,
// as a controller would. It only reads the route the route checker holds; it judges nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class DetectionManager;

class StopBar : public engine::Component {
public:
    std::vector<std::string> runwayZones;  // the runway zones beyond the holding position
    std::vector<std::string> taxiwayZones; // the zones of the taxiway at the holding position

    // Takes the route checker on "scripts" and the children "lit" (the lamps on) and "dark" (off).
    void start() override;
    // Looks at the route again whenever the route checker has rebuilt it.
    void update() override;

    // Whether the route in `zones` (scene object names) crosses or enters the runway here: it
    // holds one of the runway zones and one of the taxiway zones.
    bool clearedThrough(const std::vector<std::string>& zones) const;

private:
    void show(bool lit);

    engine::Ref<DetectionManager> manager_;
    engine::Ref<engine::GameObject> lit_, dark_;
    uint64_t seenRoute_ = 0; // the route checker's route stamp when last looked at
    bool looked_ = false;
};
