#include "app/Commands.h"

#include <iostream>

// Placeholder until this job lands.
int runContentCheck(const Options&) {
    std::cerr << "holdshort: --check-content is not available in this build yet\n";
    return 2;
}
