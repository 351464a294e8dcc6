// What every job of `holdshort` does first and last: register the component types, seed the
// random generator from --seed, open the --log file, read the player's preferences (the game a
// player plays), open the logbook and take the --time-of-day; at the end, make sure that the log
// and debrief files got every line and the logbook every challenge it could keep.
#pragma once

#include "app/DebriefFile.h"
#include "app/LogFileSink.h"
#include "app/Options.h"
#include "engine/core/LogbookStore.h"
#include "engine/core/PreferenceStore.h"

#include <memory>

// False, with the message on standard error, when the log file (or the debrief file, for a job
// that writes one) cannot be written. `preferences`: where the player's choices are kept between
// runs; none for the jobs that must start from the content's settings. `logbook`: where the
// challenges played are kept; none keeps nothing.
bool startGame(const Options& options, LogFileSink& logFile, DebriefFile* debrief = nullptr,
               std::unique_ptr<engine::PreferenceStore> preferences = nullptr,
               std::unique_ptr<engine::LogbookStore> logbook = nullptr);

// The job's exit code `code`, or 2 (with the message) when a line of the log file or of the
// debrief file was lost.
int finishGame(int code, const Options& options, const LogFileSink& logFile,
               const DebriefFile* debrief = nullptr);
