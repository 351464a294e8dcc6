// The command-line check of a whole-number option, shared by the game's command line and the
// speech check: plain decimal digits from `low` to `high` (CLI11 itself would read "0x10" and
// wrap "-1").
#pragma once

#include "engine/core/NumberText.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

inline CLI::Validator wholeNumberOption(uint64_t low, uint64_t high) {
    return CLI::Validator(
        [low, high](const std::string& text) {
            const auto value = engine::wholeNumber(text, high);
            return value && *value >= low
                       ? std::string()
                       : "not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        },
        "");
}
