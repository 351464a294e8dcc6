// What `holdshort` can do, one function a job; main() picks one from the options.
// Each returns the process exit code: 0 success, 2 bad usage or content, 1 failure while running.
#pragma once

#include "app/Options.h"

int runHeadless(const Options& options);      // HeadlessRun.cpp
int runTransmit(const Options& options);      // TransmitCommand.cpp: --transmit
int runAutopilot(const Options& options);     // AutopilotCommand.cpp: --autopilot
int runContentCheck(const Options& options);  // ContentCheckCommand.cpp: --check-content
int runDesktop(const Options& options);       // DesktopRun.cpp: the window
int runLogbookExport(const Options& options); // LogbookExportCommand.cpp: --logbook-export
