#include "high/High.h"
#include "low/Low.h"
#include <nlohmann/json.hpp>
