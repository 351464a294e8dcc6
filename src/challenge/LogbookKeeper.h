// Keeps the visit in the player's logbook. On "scripts" beside the debrief recorder, it only
// listens: each challenge the recorder finishes becomes one logbook entry, and a challenge under
// way when the player leaves the airport becomes one marked "abandoned". The entry goes to the
// engine's logbook, whose store writes it off the frame. Without a logbook store (tests and
// benchmarks) it does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/LogbookStore.h"

#include <string>

class DebriefRecorder;
class GameManager;
class TimerScript;

class LogbookKeeper : public engine::Component {
public:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    engine::LogbookEntry entryFor(int level) const;

    engine::Ref<GameManager> game;
    engine::Ref<DebriefRecorder> recorder;
    engine::Ref<TimerScript> timer;
    std::string visitStart_;
    int kept_ = 0; // the last level kept
};
