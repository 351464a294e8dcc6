// The supervisor panel as the route checker sees it: the moods and the two operations the zone
// judgement calls. Panel_supervisor (challenge/, on "scripts") is its one implementation; the
// moods are Panel_supervisor's own, declared here so that the route checker needs no more of it.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

class SupervisorPanel : public engine::Component {
public:
    static constexpr std::string_view lookupName = "Panel_supervisor"; // for the lookups' messages

    enum class SupervisorMood {
        angry = 0,
        furious = 1,
        happy = 2,
        neutral = 3,
        pleasant = 4,
        pleased = 5,
        shocked = 6,
        terrified = 7,
        veryhappy = 8
    };

    // Shows the panel with the current character's face for `mood` and the message, for 3 s.
    virtual void addMessage(SupervisorMood mood, const std::string& message) = 0;
    // Parks the panel and the face last shown.
    virtual void removeMessage() = 0;
};
