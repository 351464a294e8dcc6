/*
 * Finds the AudioSource on its own object once at start, then sets its volume and pitch each frame
 * from the measured ground speed.
 */
#include "control/EngineSound.h"

#include "control/TaxiInstruments.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <glm/common.hpp>

void EngineSound::start() {
    source = gameObject().getComponent<engine::AudioSource>();
    if (!source)
        engine::log().error("EngineSound on '" + gameObject().name() + "' has no AudioSource beside it");
}

void EngineSound::update() {
    if (!source || !instruments)
        return;
    // With fullSpeed 15, a speed of 7.5 gives 0.5, hence volume 0.225 and pitch 1.05. A fullSpeed
    // of 0 stays at idle instead of dividing by zero.
    const float power = fullSpeed > 0 ? std::clamp(instruments->groundSpeed() / fullSpeed, 0.0f, 1.0f) : 0.0f;
    source->setLevels(glm::mix(idleVolume, fullVolume, power), glm::mix(idlePitch, fullPitch, power));
}
