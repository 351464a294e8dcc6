#include "support/WithXvfb.h"

#include "support/RunCommand.h"

std::string withXvfb() {
    return HOLDSHORT_WITH_XVFB;
}

bool xvfbInstalled() {
    return runCommand("command -v Xvfb && command -v xauth").code == 0;
}
