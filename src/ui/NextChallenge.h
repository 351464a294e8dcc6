// The flow controller as the interstitial panel sees it: the one thing the panel starts once it
// has faded out. GameManager (challenge/, on "scripts") is its one implementation, through the
// route checker's view of it (routes/ChallengeFlow).
#pragma once

#include "engine/core/Component.h"

#include <string_view>

class NextChallenge : public engine::Component {
public:
    static constexpr std::string_view lookupName = "GameManager"; // for the lookups' messages

    // Sets up the next challenge of the visit.
    virtual void loadNextLevel() = 0;
};
