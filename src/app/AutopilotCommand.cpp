#include "app/Commands.h"

#include <iostream>

// Placeholder until this job lands.
int runAutopilot(const Options&) {
    std::cerr << "holdshort: --autopilot is not available in this build yet\n";
    return 2;
}
