// The flow controller as the route checker, the zones and the taxi driving see it: the challenge
// being flown, the finish-zone flag, the error scores with their labels, and the two events they
// report. GameManager (challenge/, on "scripts") is its one implementation; these fields are
// GameManager's own, declared here so that the folders below the challenge flow need no more of it.
#pragma once

#include "ui/NextChallenge.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

class ChallengeFlow : public NextChallenge {
public:
    static constexpr std::string_view lookupName = "GameManager"; // for the lookups' messages

    std::string airport; // "CYBW", "CYXX", "CYPK" or "CYYJ"
    int gameLevel = 0;   // 1..20; 0 before the first
    bool motionPaused = false;
    bool inFinishZone = false; // kept by the Finish zones
    int score_taxiErrors = 0;
    int score_incursions = 0;
    int score_taxiErrors_temp = 0;
    int score_incursions_temp = 0;
    engine::Ref<engine::Text> text_taxiErrors, text_incursions;

    // The aircraft has stopped in the armed finish: ends the challenge.
    virtual void stoppedAtFinish() = 0;
    // The first movement of a challenge.
    virtual void movementBegins() = 0;
};
