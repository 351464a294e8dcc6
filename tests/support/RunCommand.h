// Runs a shell command line the way a user would type it, for tests of the real binary.
#pragma once

#include <string>

struct CommandResult {
    int code;           // the exit code, -1 if the program did not exit normally
    std::string output; // standard output and error together
};

CommandResult runCommand(const std::string& commandLine);
