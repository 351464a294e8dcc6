#include "engine/core/Log.h"
#include "low/Low.h"
