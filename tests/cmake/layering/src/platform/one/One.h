// A platform header that reaches into another platform.
#pragma once

#include "engine/Fine.h"
#include "platform/two/Two.h"
