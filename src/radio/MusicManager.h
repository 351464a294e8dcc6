// Keeps the menu music playing across scene loads: the first music object becomes the one
// instance and survives loads; a music object that arrives while it lives removes itself, so
// returning to the menu never restarts the music. The menu ends it on the way into an airport.
#pragma once

#include "engine/core/Component.h"

class MusicManager : public engine::Component {
public:
    void awake() override;
    // Destroys the music object (the music stops with it) and clears the instance.
    void DestroyMusicManager();

private:
    static inline engine::Ref<MusicManager> instance;
};
