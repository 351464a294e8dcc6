#include "app/GameStart.h"

#include "app/GameComponents.h"
#include "engine/core/Logbook.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "ui/AppSettings.h"

#include <iostream>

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
