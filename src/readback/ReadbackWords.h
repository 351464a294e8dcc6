// The words a readback is made of: digits, the phonetic alphabet, the clearances' instruction
// words and the pilot's own. The grammar, the dictionary made at build time and the reading of
// clearance elements all take them from here.
#pragma once

#include <array>
#include <string_view>

namespace readback {

// zero..nine by value; "niner" is nine too.
inline constexpr std::array<std::string_view, 10> kDigits{"zero", "one", "two",   "three", "four",
                                                          "five", "six", "seven", "eight", "nine"};
inline constexpr std::string_view kNiner = "niner";
inline constexpr std::array<std::string_view, 26> kLetters{
    "alpha",   "bravo", "charlie", "delta",  "echo",     "foxtrot", "golf",   "hotel",  "india",
    "juliett", "kilo",  "lima",    "mike",   "november", "oscar",   "papa",   "quebec", "romeo",
    "sierra",  "tango", "uniform", "victor", "whiskey",  "xray",    "yankee", "zulu"};
inline constexpr std::array<std::string_view, 31> kInstructionWords{
    "runway",   "taxiway", "taxi",  "via",      "hold",    "short",   "of",     "cross",
    "continue", "left",    "right", "center",   "turn",    "on",      "to",     "the",
    "then",     "exit",    "apron", "terminal", "parking", "contact", "ground", "north",
    "east",     "south",   "west",  "roger",    "wilco",   "unable",  "again"};
// "say" only opens "say again"; a callsign is its maker and letters or digits.
inline constexpr std::string_view kSay = "say";
inline constexpr std::array<std::string_view, 3> kCallsignMakers{"cessna", "piper", "cherokee"};

} // namespace readback
