// Checks that an airport's holding positions judge what they show: the protected area of the
// runway (its zone) begins exactly at the solid lines of each holding position marking, and no
// finish zone that ends there reaches past them; a finish ends the nose's length short of each
// intermediate holding position (short of a taxiway), none nearer. Each failure is one line naming the
// airport and the holding position.
#pragma once

#include <string>
#include <vector>

class LayoutPlanner;

std::vector<std::string> checkHoldShort(const LayoutPlanner& planner, const std::string& airport);
