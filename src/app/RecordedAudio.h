// `--audio-wav FILE` and `--audio-timeline FILE`: what the headless platform's recording device
// heard during a run, written at its end.
#pragma once

#include "app/Options.h"

namespace engine {
class RecordingAudioDevice;
}

// Writes the files the options ask for, the mix up to `endTime` (seconds of game time); false,
// with the message on standard error, when one cannot be written.
bool writeRecordedAudio(const Options& options, const engine::RecordingAudioDevice& recorder, double endTime);
