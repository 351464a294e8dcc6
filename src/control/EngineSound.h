// The aircraft's engine: a looping sound on the rig whose pitch and level rise with the ground
// speed, from idle at a standstill to taxi power at fullSpeed. Its levels sit well under the radio.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class TaxiInstruments;

class EngineSound : public engine::Component {
public:
    engine::Ref<TaxiInstruments> instruments; // where the ground speed is measured
    float fullSpeed = 15;                     // scene units per second for the top of the range
    float idleVolume = 0.15f;
    float fullVolume = 0.3f;
    float idlePitch = 0.8f;
    float fullPitch = 1.3f;

    void start() override;
    void update() override;

private:
    engine::Ref<engine::AudioSource> source;
};
