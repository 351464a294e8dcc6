// The logbook entry as text: one JSON object an entry (how the page's store and the desktop's
// path and event columns keep it), and the whole logbook as CSV, one row a challenge, for a
// spreadsheet.
#pragma once

#include "engine/core/LogbookStore.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

std::string entryToJson(const LogbookEntry& entry);
// Nothing, with the reason in `problem`, for text that is not an entry.
std::optional<LogbookEntry> entryFromJson(const std::string& text, std::string& problem);

// The parts kept as JSON text beside the plain columns.
std::string pathToJson(const std::vector<Vec2>& path);
std::string eventsToJson(const std::vector<LogbookEvent>& events);
std::string clearedToJson(const std::vector<std::array<Vec2, 2>>& cleared);
bool pathFromJson(const std::string& text, std::vector<Vec2>& path);
bool eventsFromJson(const std::string& text, std::vector<LogbookEvent>& events);
bool clearedFromJson(const std::string& text, std::vector<std::array<Vec2, 2>>& cleared);

// A header row, then one row an entry (RFC 4180: fields with commas, quotes or line breaks are
// quoted). The taxi errors' and incursions' zones are listed in their own columns.
std::string logbookCsv(const std::vector<LogbookEntry>& entries);

// The time now as the logbook writes it: local time with its offset.
std::string logbookTimeNow();

} // namespace engine
