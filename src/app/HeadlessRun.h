// Runs a scene without window or sound device for a number of seconds of game time.
#pragma once

#include "app/Options.h"

// 0 on success, 2 on bad content, 1 when an error was logged while running.
int runHeadless(const Options& options);
