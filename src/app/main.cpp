// holdshort: the game. `--headless` runs the same frame loop without window or sound device.
#include "app/Commands.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Options options;
    if (auto code = parseOptions(argc, argv, options))
        return *code;
    if (!options.logbookExport.empty())
        return runLogbookExport(options);
    if (options.checkContent)
        return runContentCheck(options);
    if (options.transmit)
        return runTransmit(options);
    if (!options.autopilot.empty() && options.headless)
        return runAutopilot(options);
    if (options.headless)
        return runHeadless(options);
    return runDesktop(options);
}
