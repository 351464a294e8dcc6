// What every job that plays the game does first: register the component types, seed the random
// generator from --seed, take the --time-of-day and open the --log file.
#pragma once

#include "app/LogFileSink.h"
#include "app/Options.h"

// False, with the message on standard error, when the log file cannot be written.
bool startGame(const Options& options, LogFileSink& logFile);
