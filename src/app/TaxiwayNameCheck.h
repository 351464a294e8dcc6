// Checks that an airport's taxiways are called alike by its clearances and its signs: every
// taxiway a clearance names is a taxiway of the layout under that designator, and every location
// and direction sign's legend is the designator of one of its taxiways (or, on a runway, the
// runway's). Each failure is one line naming the airport and the clearance or the sign.
#pragma once

#include <string>
#include <vector>

namespace airport {
struct AirportLayout;
}

std::vector<std::string> checkTaxiwayNames(const airport::AirportLayout& layout, const std::string& airport);
