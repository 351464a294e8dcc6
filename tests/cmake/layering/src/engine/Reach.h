// An engine header that reaches into a game folder.
#pragma once

#include "low/Low.h"
