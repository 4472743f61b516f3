#pragma once
// Text helpers on GBK byte strings. Positions are 1-based and count bytes; a
// byte of 128 or more starts a two-byte character, and searches never match
// inside one. None of these operations fails: bad input gives an empty text,
// -1 or 0.
#include <cstdint>
#include <ctime>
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

// Decodes &lt; &gt; &quot;, drops tags, then drops named entities of 3-5 letters.
std::string htmlToText(std::string_view text);

std::int32_t textToInteger(std::string_view text);
std::string integerToText(std::int64_t value);

// Local wall-clock calendar time, no time zone attached.
struct WallTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const WallTime&) const = default;
};
WallTime nowWallTime();
std::int64_t secondsSince1970(const WallTime& time);
WallTime timeFromSeconds(std::int64_t seconds);
// Seconds since 1970 of the local clock now.
std::int64_t nowSeconds();

// UTF-8 bytes to GBK text, up to the first zero byte; characters GBK lacks
// and bytes that are not UTF-8 become '?'.
std::string utf8ToGbk(std::string_view utf8);
// GBK text to UTF-8 for the edges (pango, window titles, clipboard, paths),
// up to the first zero byte; broken characters become '?'.
std::string gbkToUtf8(std::string_view gbk);

}  // namespace gb
