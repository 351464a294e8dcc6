// Where the player's logbook lives between runs: one entry a challenge finished (or abandoned by
// leaving the airport), kept by the platform (an SQLite database on the desktop, IndexedDB in the
// page). The game fills the entries; the store only keeps them and gives them back.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One zone entered during a challenge, as the debrief records it.
struct LogbookEvent {
    std::string kind; // "route", "taxiError" or "incursion"
    std::string zone; // the zone's scene object name
    Vec2 at{0, 0};    // world x, z where it happened
};

struct LogbookEntry {
    std::string finishedAt; // local time with its offset, "2027-01-04T16:05:09+01:00"
    std::string visitStart; // when the airport visit began, the same way: a visit's entries share it
    std::string airport;    // "CYBW"
    int level = 0;          // challenge 1..20
    std::string clearance;  // as the player read it
    std::string verdict;    // the supervisor's mood ("veryhappy" ... "neutral"), or "abandoned"
    int taxiErrors = 0, incursions = 0;
    double seconds = 0;    // the challenge clock at the finish (or when it was left)
    std::string view;      // "cockpit" or "chase"
    std::string timeOfDay; // "day", "dusk" or "night"
    // The readback results as JSON when readback practice was on (the debrief's readback object:
    // "verdict", "clearance", "elements" with their "result"; or an "accuracy" from 0 to 1).
    std::optional<std::string> readback;
    std::vector<Vec2> path; // world x, z from the start to the stop
    std::vector<LogbookEvent> events;
    std::vector<std::array<Vec2, 2>> cleared; // the cleared route's zones as centre lines

    bool clean() const { return verdict != "abandoned" && taxiErrors == 0 && incursions == 0; }
    // The readback's accuracy from 0 to 1; nothing without readback results.
    std::optional<double> readbackAccuracy() const;
};

class LogbookStore {
public:
    virtual ~LogbookStore() = default;
    // Every entry kept so far, oldest first. A store that cannot be read starts anew and says so
    // in `problem` (what happened to the old one).
    virtual std::vector<LogbookEntry> readAll(std::string& problem) = 0;
    // Hands one entry over and returns at once: the store keeps it in the background, never in
    // the caller's frame. An entry that cannot be kept is lost alone; the store says why once.
    virtual void append(const LogbookEntry& entry) = 0;
    // Waits until everything handed over is kept or lost.
    virtual void flush() {}
    // What went wrong in the background since the last call (empty: nothing), for the log.
    virtual std::string takeProblem() { return {}; }
    // The store in messages: a file's path, the page's database.
    virtual std::string name() const = 0;
};

} // namespace engine
