#include "app/Commands.h"

#include <iostream>

// Placeholder until this job lands.
int runTransmit(const Options&) {
    std::cerr << "holdshort: --transmit is not available in this build yet\n";
    return 2;
}
