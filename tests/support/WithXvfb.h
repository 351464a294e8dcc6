// The window tests' X server: every run of the window game in a test goes through
// scripts/with-xvfb, which starts a server of its own for it, so that any number of tests can
// run at once without two of them picking the same display.
#pragma once

#include <string>

// The wrapper's path, to put before a command: `withXvfb() + " holdshort ..."` for a shell.
std::string withXvfb();

// Whether the wrapper can start a server here (Xvfb and xauth are installed).
bool xvfbInstalled();
