#pragma once
// Decimal numbers in texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace gb {

// Leading blanks, an optional sign and the decimal digits that follow; 0 when
// there are none. Values beyond the 32-bit range saturate.
std::int32_t textToInteger(std::string_view text);
std::string integerToText(std::int64_t value);

}  // namespace gb
