// The page's address as the command line: index.html?scene=NAME, ?autopilot=CODE&seed=N and
// ?bench=N become --scene, --autopilot, --seed and --bench-frames, checked by the same parser as
// the command line. Other parameters of the address are left alone; the page reads its own
// (?readback=on) with pageControl.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments after the program name for the query part of an address: "?scene=CYBW&seed=3"
// gives "--scene=CYBW" and "--seed=3", values percent-decoded. A control given twice counts the
// last time.
std::vector<std::string> pageArguments(std::string_view query);
// The value of a control of the address that is the page's own, not an option ("?readback=on"
// gives "on" for "readback"), percent-decoded; the last one given counts, and "" when it is not.
std::string pageControl(std::string_view query, std::string_view name);
