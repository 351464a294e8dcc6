// The player's logbook for the whole process: the entries of the store it was opened on, read
// once at the start, and every entry the game adds since, handed to the store to keep in the
// background. Without a store (tests and benchmarks) nothing is kept and the logbook is empty.
// Main thread only; the store does its writing on its own.
#pragma once

#include "engine/core/LogbookStore.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Logbook {
public:
    // Reads `store` (none: the logbook keeps nothing); a problem reading it goes to the log once
    // and is what the logbook screen says.
    void open(std::unique_ptr<LogbookStore> store);
    // Waits for the store's writes and lets it go.
    void close();

    bool keeping() const { return store_ != nullptr; }
    const std::vector<LogbookEntry>& entries() const { return entries_; }
    // Adds `entry` here at once and hands it to the store; costs no disk work in the caller's frame.
    void add(LogbookEntry entry);
    // Logs, once each, what the store reported from the background since the last call.
    void reportProblems();
    // What the player should be told on the logbook screen (empty: nothing went wrong).
    const std::string& notice() const { return notice_; }
    // The clean challenges (1..20) flown at `airport`, each counted once.
    int cleanChallenges(const std::string& airport) const;

private:
    void say(const std::string& problem);

    std::unique_ptr<LogbookStore> store_;
    std::vector<LogbookEntry> entries_;
    std::string notice_;
};

// The process's logbook.
Logbook& logbook();

} // namespace engine
