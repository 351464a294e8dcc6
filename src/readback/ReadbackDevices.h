// The microphone and the recogniser that readback practice uses, for the whole process: the app
// hands them over (SDL capture in the window, a WAV for --readback-wav); none, and readback
// practice stays off.
#pragma once

#include "engine/audio/Microphone.h"
#include "engine/audio/SpeechRecogniser.h"

#include <memory>
#include <string>

struct ReadbackDevices {
    std::unique_ptr<engine::Microphone> microphone;
    std::unique_ptr<engine::SpeechRecogniser> recogniser;
    bool scripted = false; // the microphone is a recording: it speaks by itself after each clearance
    bool on = false;       // readback practice is on for this run
    std::string clearance; // the challenge whose clearance waits for its readback, "CYBW-01"
};

ReadbackDevices& readbackDevices();
