// The autopilot: plays an airport visit through the real game, as a player would with the
// keyboard. Every frame it looks at the flow controller, waits for the fly-in, asks a route
// planner for waypoints from where the aircraft stands to inside the finish, and sets the
// "Horizontal" and "Vertical" axes so that the driving control turns on the spot, drives and
// stops. After the twentieth challenge it presses the completion panel's way back to the menu.
//
// Call beforeFrame() before every Runtime::step (headless, or between drawn frames in the window).
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}
class GameManager;

// Waypoints (world x, z) from `from` (the aircraft's position, heading in degrees) through the
// cleared route to a point inside the finish zone of (airport, level); empty if there is none.
using RoutePlanner = std::function<std::vector<engine::Vec2>(const std::string& airport, int level,
                                                             engine::Vec2 from, float heading)>;

struct AutopilotResult {
    int challenges = 0;
    int taxiErrors = 0;
    int incursions = 0;
    double gameTime = 0; // seconds from the load to the menu
    bool backAtMenu = false;
    std::string failure; // why the visit stopped early, if it did
    bool clean() const { return challenges == 20 && taxiErrors == 0 && incursions == 0 && backAtMenu; }
};

class Autopilot {
public:
    // `out` receives one line per finished challenge.
    Autopilot(engine::Runtime& runtime, std::string airport, RoutePlanner planner, std::ostream& out);

    void beforeFrame();
    bool finished() const { return finished_; }
    const AutopilotResult& result() const { return result_; }
    // The summary line: "autopilot CODE: N/20 challenges, T taxi errors, I runway incursions, game time G s".
    std::string summary() const;

    // Game time allowed for one challenge before the visit counts as stuck, seconds.
    double challengeTimeLimit = 900;

private:
    enum class Phase { WaitingForChallenge, FlyingIn, Driving, Stopped, Finishing, Done };

    GameManager* game();
    void startChallenge(GameManager& game);
    void drive(GameManager& game);
    void setAxes(float vertical, float horizontal);
    void finishChallenge(GameManager& game);
    void pressBackToMenu();
    void fail(std::string why);

    engine::Runtime& runtime_;
    std::string airport_;
    RoutePlanner planner_;
    std::ostream& out_;
    Phase phase_ = Phase::WaitingForChallenge;
    int level_ = 0;
    std::vector<engine::Vec2> route_;
    size_t next_ = 0;
    double challengeStarted_ = 0;
    int errorsBefore_ = 0, incursionsBefore_ = 0;
    double loadedAt_ = -1;
    bool pressed_ = false;
    bool finished_ = false;
    AutopilotResult result_;
};
