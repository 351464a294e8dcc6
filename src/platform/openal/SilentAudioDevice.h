// The sound device of a muted game, or of a machine where no sound device opens: it plays nothing.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    void start(const SoundStart&) override {}
    void stop(uint64_t, double) override {}
    void release(uint64_t, double) override {}
};

} // namespace engine
