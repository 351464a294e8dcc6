// An airport button's progress in the menu: on a text of the button, "7 of 20 clean", the
// challenges of the airport flown clean (no taxi error, no incursion) at least once, from the
// player's logbook. Empty where no logbook is kept.
#pragma once

#include "engine/core/Component.h"

#include <string>

class AirportProgress : public engine::Component {
public:
    std::string airport; // "CYBW"

    void start() override;

    static constexpr int kChallenges = 20;
};
