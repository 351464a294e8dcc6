#include "app/RecordedAudio.h"

#include "engine/core/Files.h"
#include "platform/headless/RecordingAudioDevice.h"

#include <iostream>

bool writeRecordedAudio(const Options& options, const engine::RecordingAudioDevice& recorder,
                        double endTime) {
    bool written = true;
    if (!options.audioWav.empty() && !recorder.writeMix(options.audioWav, endTime)) {
        std::cerr << "holdshort: cannot write the mix " << options.audioWav << "\n";
        written = false;
    }
    if (!options.audioTimeline.empty() &&
        !engine::writeFile(options.audioTimeline, recorder.timelineJson())) {
        std::cerr << "holdshort: cannot write the audio timeline " << options.audioTimeline << "\n";
        written = false;
    }
    return written;
}
