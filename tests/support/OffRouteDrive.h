// Steering a real airport's first challenge by hand, as a player who goes wrong would: off the
// cleared route onto a runway or a taxiway it does not allow, then on to the finish. Turns on
// the spot towards each target, then drives straight at it.
#pragma once

#include "app/LayoutPlanner.h"
#include "support/TestRuntime.h"

#include <optional>
#include <string>

class GameManager;
struct Route;

class OffRouteDrive {
public:
    explicit OffRouteDrive(TestRuntime& t) : t_(t) {}

    // Loads the airport's scene and layout and plays the first fly-in; false (with a test
    // failure) when something is missing.
    bool arrive(const std::string& airport);
    // The nearest zone of `kind` ("Runway" or "Taxiway") that the first clearance does not allow
    // and that the aircraft does not stand in already (standing in a zone is no entry).
    const airport::LayoutZone* nearestOffRoute(const std::string& kind) const;
    // Drives towards `zone` until the game judges an entry of its kind (an incursion for a
    // runway, a taxi error for a taxiway; the way there may cross other zones); false if none
    // comes within ten minutes.
    bool enter(const airport::LayoutZone& zone);
    // Drives to the first challenge's finish and stops in it; false if it does not end.
    bool finish();

    GameManager* game = nullptr;
    engine::Transform* rig = nullptr;
    const Route* route = nullptr;
    std::optional<LayoutPlanner> layout;

private:
    // One frame towards `target`; true once within a unit of it.
    bool steerTowards(engine::Vec2 target);
    TestRuntime& t_;
    std::string airport_;
};
