// The supervisor's verdicts on a finished challenge, one pool per outcome. The texts are exact,
// double blanks and typographic apostrophes included; the clean pool holds one phrase twice.
#pragma once

#include <array>
#include <string_view>

extern const std::array<std::string_view, 15> kIncursionPool;     // mood neutral
extern const std::array<std::string_view, 10> kSeveralErrorsPool; // mood pleased
extern const std::array<std::string_view, 10> kOneErrorPool;      // mood happy
extern const std::array<std::string_view, 21> kCleanPool;         // mood veryhappy
