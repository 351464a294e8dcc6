// A two-colour traffic light (Ampel) on a service road: green and red in turn, each instance with
// its own interval of 11 to 15 s and its own random start colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace scenery {

class AmpelSteuerung : public engine::Component {
public:
    void awake() override;
    void start() override;
    void update() override;

private:
    void show();

    bool gruen = false;
    float timer = 0;    // seconds since the last switch
    float interval = 0; // seconds between switches
    engine::Ref<engine::GameObject> ampel_gruen;
    engine::Ref<engine::GameObject> ampel_rot;
};

} // namespace scenery
