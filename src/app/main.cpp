// holdshort: the game. `--headless` runs the same frame loop without window or sound device.
#include "app/HeadlessRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Options options;
    if (auto code = parseOptions(argc, argv, options))
        return *code;
    return runHeadless(options);
}
