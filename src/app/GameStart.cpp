#include "app/GameStart.h"

#include "app/GameComponents.h"
#include "engine/core/Logbook.h"
#include "platform/headless/WavMicrophone.h"
#include "readback/ReadbackDevices.h"
#ifdef HOLDSHORT_SPEECH_MODEL_DIR // the host's recogniser; the page has no command line
#include "platform/speech/PocketsphinxRecogniser.h"
#endif
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "ui/AppSettings.h"

#include <iostream>

namespace {

// --readback-wav: the file after every clearance, or the clearance's own file in a folder.
bool readBackFrom(const Options& options) {
    ReadbackDevices& devices = readbackDevices();
#ifdef HOLDSHORT_SPEECH_MODEL_DIR
    try {
        devices.recogniser = std::make_unique<PocketsphinxRecogniser>(
            HOLDSHORT_SPEECH_MODEL_DIR "/en-us/en-us",
            (options.assetDir / "readback" / "readback.dict").string());
    } catch (const std::exception& e) {
        std::cerr << "holdshort: --readback-wav: " << e.what() << "\n";
        return false;
    }
#endif
    const std::filesystem::path source = options.readbackWav;
    devices.microphone = std::make_unique<engine::WavMicrophone>([source] {
        return std::filesystem::is_directory(source) ? source / (readbackDevices().clearance + ".wav")
                                                     : source;
    });
    devices.scripted = true;
    devices.on = true;
    return true;
}

} // namespace

bool startGame(const Options& options, LogFileSink& logFile, DebriefFile* debrief,
               std::unique_ptr<engine::PreferenceStore> preferences,
               std::unique_ptr<engine::LogbookStore> logbook) {
    registerGameComponents(engine::Registry::global());
    if (options.seed)
        engine::random().seed(*options.seed);
    if (!logFile.open(options.logFile)) {
        std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
        return false;
    }
    if (debrief && !debrief->open(options.debrief))
        return false;
    // after the log opens: reading the settings and the preferences may log a fault in them
    if (!options.readbackWav.empty() && !readBackFrom(options))
        return false;
    if (preferences)
        keepPreferencesIn(options.contentDir, std::move(preferences));
    engine::logbook().open(std::move(logbook));
    if (const auto time = engine::timeOfDayNamed(options.timeOfDay))
        useTimeOfDay(options.contentDir, *time); // this run's, over the player's preference
    return true;
}

int finishGame(int code, const Options& options, const LogFileSink& logFile, const DebriefFile* debrief) {
    engine::logbook().close(); // the last challenge written, and any problem said, before the log closes
    const bool logLost = !logFile.intact(), debriefLost = debrief && !debrief->intact();
    if (logLost)
        std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
    if (debriefLost)
        std::cerr << "holdshort: cannot write the debrief file " << options.debrief << "\n";
    return code == 0 && (logLost || debriefLost) ? 2 : code;
}
