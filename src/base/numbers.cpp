/*
 * Converts between decimal text and integers, reading digits up to the first other byte.
 */
#include "base/numbers.h"

#include <climits>

namespace gb {

// Values beyond the 32-bit range saturate rather than wrap.
std::int32_t textToInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at 2147483648, one above INT32_MAX, keeps long digit runs from overflowing 64 bits
    // and still lets "-2147483648" come out exact.
    if (value > static_cast<std::int64_t>(INT32_MAX) + 1) value = static_cast<std::int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  // Only the positive cap is still out of range here.
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<std::int32_t>(value);
}

std::string integerToText(std::int64_t value) { return std::to_string(value); }

}  // namespace gb
