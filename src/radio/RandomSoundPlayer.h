// An impact sound: whatever enters the trigger volume plays one of four clips at random and
// shakes the main camera, then entries are ignored for a cooldown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class RandomSoundPlayer : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips; // exactly 4
    float cooldownTime = 10;                                          // seconds

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Routine StartCooldown();

private:
    static constexpr size_t kClipCount = 4;
    engine::Ref<engine::AudioSource> audioSource;
    bool isOnCooldown = false;
};
