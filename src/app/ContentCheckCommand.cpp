#include "app/Commands.h"
#include "app/ContentCheck.h"

#include <iostream>

int runContentCheck(const Options& options) {
    std::vector<std::string> failures = checkScenes(options.contentDir, options.assetDir);
    for (const char* airport : {"CYBW", "CYXX", "CYPK", "CYYJ"}) {
        auto more = checkAirport(options.contentDir, airport);
        failures.insert(failures.end(), more.begin(), more.end());
    }
    for (const auto& f : failures)
        std::cout << f << "\n";
    std::cout << "content check: " << failures.size() << " problems" << std::endl;
    return failures.empty() ? 0 : 2;
}
