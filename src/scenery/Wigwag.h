// A wig-wag at a runway holding position: two lamps that light in turn, exactly one at a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace scenery {

class Wigwag : public engine::Component {
public:
    float blinkInterval = 0.5f; // seconds per half cycle
    engine::Ref<engine::GameObject> leftFlasher;
    engine::Ref<engine::GameObject> rightFlasher;

    void start() override;
    void update() override;

private:
    void show();

    float timer = 0; // seconds since the last swap
    bool isLeftFlasherActive = false;
};

} // namespace scenery
