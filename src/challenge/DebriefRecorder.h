// The debrief of each challenge: the path the aircraft taxied (a point a second, or every
// 10 units, whichever comes first), the route zones it entered, and where each taxi error and
// incursion happened. At every finish it hands the challenge, with its verdict, to the sink as
// one line of JSON: {"airport", "level", "verdict": {"mood", "taxiErrors", "incursions"},
// "path": [[x, z], ...], "events": [{"kind": "route" | "taxiError" | "incursion", "zone", "at"}]}.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

class DetectionManager;
class GameManager;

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

    void start() override;
    void lateUpdate() override;

    const std::vector<engine::Vec2>& path() const { return path_; }
    const std::vector<Event>& events() const { return events_; }
    // The last finished challenge as its JSON line.
    std::string lastDebrief() const { return last_; }

private:
    void record(const engine::Vec3& at);
    void noteZones(const engine::Vec3& at);
    void finish();
    void restart();

    engine::Ref<GameManager> game;
    engine::Ref<DetectionManager> route;
    std::vector<engine::Vec2> path_;
    std::vector<Event> events_;
    std::vector<std::string> inside_; // zones the aircraft stood in at the last frame
    int level_ = -1;
    bool paused_ = false;
    float sincePoint_ = 0;
    std::string last_;
};
