// Numbers as a person writes them in an argument or a setting: plain decimal, so that "0x10",
// "inf", "nan", "-1" for a count or an empty text are refused instead of read as something else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// "12", "-0.5", "2.5e3": an optional minus, digits with an optional fraction and exponent; a
// finite double. Nothing for any other text.
std::optional<double> decimalNumber(std::string_view text);

// Decimal digits only, at most `most`.
std::optional<uint64_t> wholeNumber(std::string_view text, uint64_t most);

} // namespace engine
