#include "app/GameStart.h"

#include "app/GameComponents.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "ui/AppSettings.h"

#include <iostream>

bool startGame(const Options& options, LogFileSink& logFile, DebriefFile* debrief) {
    registerGameComponents(engine::Registry::global());
    if (options.seed)
        engine::random().seed(*options.seed);
    if (!logFile.open(options.logFile)) {
        std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
        return false;
    }
    if (debrief && !debrief->open(options.debrief))
        return false;
    // after the log opens: reading the settings may log a fault in them
    if (const auto time = engine::timeOfDayNamed(options.timeOfDay))
        rememberTimeOfDay(options.contentDir, *time);
    return true;
}

int finishGame(int code, const Options& options, const LogFileSink& logFile, const DebriefFile* debrief) {
    const bool logLost = !logFile.intact(), debriefLost = debrief && !debrief->intact();
    if (logLost)
        std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
    if (debriefLost)
        std::cerr << "holdshort: cannot write the debrief file " << options.debrief << "\n";
    return code == 0 && (logLost || debriefLost) ? 2 : code;
}
