// Which logbook a desktop job keeps: the one --logbook names, else the player's own for the game a
// player plays; none for the test and benchmark jobs.
#pragma once

#include "app/Options.h"
#include "engine/core/LogbookStore.h"

#include <memory>

std::unique_ptr<engine::LogbookStore> desktopLogbook(const Options& options);
