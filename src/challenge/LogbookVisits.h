// The logbook's entries of one airport grouped into visits (the challenges flown between
// choosing the airport and leaving it), oldest first, with their totals for the logbook screen.
#pragma once

#include "engine/core/LogbookStore.h"

#include <optional>
#include <string>
#include <vector>

struct LogbookVisit {
    std::string start;                                // when the visit began, as the logbook writes times
    std::vector<const engine::LogbookEntry*> entries; // in the order flown
    int clean = 0, taxiErrors = 0, incursions = 0;
    std::optional<double> readbackAccuracy; // the mean over the challenges with readback results

    // "04 Jan 2027 16:05" of the start; without the year, "04 Jan 16:05".
    std::string startWords(bool withYear = true) const;
};

// The visits of `airport` in `entries`, oldest first; the entries must outlive the visits.
std::vector<LogbookVisit> visitsAt(const std::vector<engine::LogbookEntry>& entries,
                                   const std::string& airport);
