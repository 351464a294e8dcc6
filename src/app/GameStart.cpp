#include "app/GameStart.h"

#include "app/GameComponents.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"

#include <iostream>

bool startGame(const Options& options, LogFileSink& logFile) {
    registerGameComponents(engine::Registry::global());
    if (options.seed)
        engine::random().seed(*options.seed);
    if (logFile.open(options.logFile))
        return true;
    std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
    return false;
}

int finishGame(int code, const Options& options, const LogFileSink& logFile) {
    if (logFile.intact())
        return code;
    std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
    return code ? code : 2;
}
