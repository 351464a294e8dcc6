// The debrief of each challenge: the path the aircraft taxied (a point a second, or every
// 10 units, whichever comes first), the route zones it entered, and where each taxi error and
// incursion happened. At every finish it hands the challenge, with its verdict, to the sink as
// one line of JSON: {"airport", "level", "verdict": {"mood", "taxiErrors", "incursions"},
// "path": [[x, z], ...], "events": [{"kind": "route" | "taxiError" | "incursion", "zone", "at"}]}, and with
// readback practice on "readback": {"verdict", "text", "elements": [{"element", "expected", "result"}],
// "heard", "tries", "taxiedBeforeReadback"},
// and keeps it, with the centre lines of the cleared route's zones, for the debrief map.
#pragma once

#include "challenge/Panel_supervisor.h"
#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"
#include "routes/DetectionManager.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class DetectionZone;
class GameManager;
class OrbitApproachAndDelete;

class DebriefRecorder : public engine::Component {
public:
    float pointSeconds = 1;   // at most this long between two path points
    float pointDistance = 10; // or this far, in scene units

    // Where finished challenges go (the command line's --debrief file); none by default.
    static inline std::function<void(const std::string& line)> sink;

    struct Event {
        std::string kind; // "route", "taxiError" or "incursion"
        std::string zone; // the zone's scene object name
        engine::Vec2 at;  // world x, z where it happened
    };
    // One finished challenge.
    struct Debrief {
        int level = 0; // 0: none finished yet
        Panel_supervisor::SupervisorMood mood = Panel_supervisor::SupervisorMood::veryhappy;
        int taxiErrors = 0, incursions = 0;
        std::vector<engine::Vec2> path; // world x, z, from the start to the stop
        std::vector<Event> events;
        // each zone of the cleared route as the centre line of its box (world x, z of both ends)
        std::vector<std::array<engine::Vec2, 2>> cleared;
        std::string readback; // the readback's JSON object with readback practice on; empty when off
    };

    // The verdict's word in the debrief: "veryhappy", "happy", "pleased" or "neutral".
    static const char* moodName(Panel_supervisor::SupervisorMood mood);

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    const std::vector<engine::Vec2>& path() const { return path_; }
    const std::vector<Event>& events() const { return events_; }
    // The last finished challenge, and the same as its JSON line.
    const Debrief& lastFinished() const { return last_; }
    std::string lastDebrief() const;

private:
    void record(const engine::Vec3& at);
    void noteEntry(const DetectionZone& zone, DetectionManager::Entry entry);
    void finish();
    void restart();

    engine::Ref<GameManager> game;
    engine::Ref<DetectionManager> route;
    engine::CachedComponent<OrbitApproachAndDelete> orbit_; // on the driven viewpoint
    std::vector<engine::Vec2> path_;
    std::vector<Event> events_;
    int level_ = -1;
    bool paused_ = false;
    float sincePoint_ = 0;
    Debrief last_;
};
