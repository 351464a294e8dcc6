#include "app/Commands.h"

#include <iostream>

// Without the window platform the game runs headless.
int runDesktop(const Options& options) {
    std::cerr << "holdshort: this build has no window; running headless\n";
    return runHeadless(options);
}
