// The supervisor's opening phrases for a runway incursion and a taxi error. The blanks are part
// of the texts: every phrase ends in one, several have two after the first sentence.
#pragma once

#include <array>
#include <string_view>

extern const std::array<std::string_view, 10> kIncursionPrefixes;
extern const std::array<std::string_view, 9> kTaxiErrorPrefixes;
