#include "app/Commands.h"
#include "app/ContentCheck.h"
#include "app/GameStart.h"

#include <iostream>

int runContentCheck(const Options& options) {
    LogFileSink logFile;
    if (!startGame(options, logFile))
        return 2;
    std::vector<std::string> failures = checkSettings(options.contentDir);
    const auto scenes = checkScenes(options.contentDir, options.assetDir);
    failures.insert(failures.end(), scenes.begin(), scenes.end());
    for (const char* airport : kAirportCodes) {
        auto more = checkAirport(options.contentDir, options.assetDir, airport);
        failures.insert(failures.end(), more.begin(), more.end());
    }
    for (const auto& f : failures)
        std::cout << f << "\n";
    std::cout << "content check: " << failures.size() << " problems" << std::endl;
    return finishGame(failures.empty() ? 0 : 2, options, logFile);
}
