// The first scene's only behaviour: shows for `splashDuration` seconds, then hands over to "Menu".
#pragma once

#include "engine/core/Component.h"

class SplashScreen : public engine::Component {
public:
    float splashDuration = 3; // seconds of game time

    void start() override;

private:
    engine::Routine LoadNextScene();
};
