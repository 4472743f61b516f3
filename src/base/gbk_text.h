#pragma once
// Searching and cutting GBK byte strings. Positions are 1-based and count
// bytes, and searches never match inside a two-byte character. None of these
// operations fails: bad input gives an empty text or -1.
#include <string>
#include <string_view>
#include <vector>

namespace gb {

// Position of the first match of pattern at or after start, or -1.
int findText(std::string_view text, std::string_view pattern, int start = 1, bool ignoreCase = false);

// The bytes between the first start marker and the next end marker after it
// (ASCII case ignored), or the empty text.
std::string textBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker);

// Pieces between delimiters; no trailing empty piece, empty text gives none.
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter);

// Every non-overlapping occurrence replaced; ASCII case ignored unless caseSensitive.
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement = {},
                       bool caseSensitive = false);

// The first count bytes (a cut may split a two-byte character).
std::string leftBytes(std::string_view text, int count);

}  // namespace gb
