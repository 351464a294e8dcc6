// The pause of an airport visit. Escape, P, a game controller's start button or the HUD's pause
// button pause the game: its clock stands (the challenge clock, the driving, every timer and
// timed step wait), every sound holds where it is, and the pause panel shows Resume and Leave
// airport; the same keys, the start button or Resume carry on where the game stood. Leave airport
// goes to the menu at once. While something else holds the game (the debrief map) the keys do
// nothing. The "Leave this airport?" popup of the Menu button is another thing and stays as it is.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel; // shown where the scene puts it, parked while playing

    void start() override;
    void update() override;
    void onDestroy() override;

    // The HUD's pause button and the panel's buttons.
    void Pause();
    void Resume();
    void LeaveAirport();
    bool paused() const { return paused_; }

    static constexpr float kParkedY = 3000;

private:
    engine::Vec2 panelShown_{0, 0};
    bool paused_ = false;
};
