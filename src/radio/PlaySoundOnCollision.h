// A bump sound: a tagged object ("DetectThis", the aircraft) entering the trigger volume plays
// the object's own audio source and shakes the main camera, then entries are ignored briefly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

class PlaySoundOnCollision : public engine::Component {
public:
    float cooldownTime = 1; // seconds

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Routine TriggerCooldown();

private:
    engine::Ref<engine::AudioSource> audioSource;
    bool canTrigger = true;
};
