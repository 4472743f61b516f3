// Text helpers on GBK byte strings: searching, cutting, splitting, replacing,
// HTML to plain text, numbers, wall-clock seconds and the GBK <-> UTF-8
// conversions at the program's edges (iconv).
//
// Searches walk the text one character at a time (one byte below 128, two
// bytes from a lead byte of 128 or more), so a match never starts on the
// second byte of a two-byte character.
#include "app/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace gb {
namespace {

int characterLength(unsigned char lead) { return lead < 128 ? 1 : 2; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Pattern's bytes at offset (0-based, a character boundary) of text;
// ignoreCase folds ASCII letters only: both bytes of a two-byte character
// compare exactly, a second byte that looks like a letter too.
bool matchesAt(std::string_view text, std::size_t offset, std::string_view pattern, bool ignoreCase) {
  if (pattern.size() > text.size() - offset) return false;
  bool secondByte = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char a = text[offset + i], b = pattern[i];
    bool fold = ignoreCase && !secondByte;
    secondByte = !secondByte && characterLength(static_cast<unsigned char>(a)) == 2;
    if (fold ? lowerAscii(a) != lowerAscii(b) : a != b) return false;
  }
  return true;
}

}  // namespace

// An empty pattern matches where the walk starts (position 1 by default).
int findText(std::string_view text, std::string_view pattern, int start, bool ignoreCase) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return -1;
  if (start < 1) start = 1;
  std::size_t offset = static_cast<std::size_t>(start) - 1;
  while (offset < text.size()) {
    if (matchesAt(text, offset, pattern, ignoreCase)) return static_cast<int>(offset) + 1;
    offset += characterLength(static_cast<unsigned char>(text[offset]));
  }
  return -1;
}

std::string textBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker) {
  int s = findText(text, startMarker, 1, true);
  if (s == -1) return {};
  int from = s + static_cast<int>(startMarker.size());
  int e = findText(text, endMarker, from, true);
  if (e == -1 || e < from) return {};
  return std::string(text.substr(static_cast<std::size_t>(from) - 1, static_cast<std::size_t>(e - from)));
}

// An empty delimiter cannot split anything: the whole text is the one piece.
std::vector<std::string> splitText(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (delimiter.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t pieceStart = 0, offset = 0;
  while (offset < text.size()) {
    if (matchesAt(text, offset, delimiter, false)) {
      pieces.emplace_back(text.substr(pieceStart, offset - pieceStart));
      offset += delimiter.size();
      pieceStart = offset;
    } else {
      offset += characterLength(static_cast<unsigned char>(text[offset]));
    }
  }
  if (pieceStart < text.size()) pieces.emplace_back(text.substr(pieceStart));
  return pieces;
}

std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement,
                       bool caseSensitive) {
  if (pattern.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    if (matchesAt(text, offset, pattern, !caseSensitive)) {
      result.append(replacement);
      offset += pattern.size();
    } else {
      // A lead byte at the very end has no second byte to copy.
      std::size_t n = std::min<std::size_t>(characterLength(static_cast<unsigned char>(text[offset])),
                                            text.size() - offset);
      result.append(text.substr(offset, n));
      offset += n;
    }
  }
  return result;
}

std::string leftBytes(std::string_view text, int count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

namespace {

// Every "<...>" up to the first ">" after the "<" removed, as the expression
// "<[^>]*>" would. Written out by hand: the standard library's regular
// expressions recurse once per matched byte and overflow the stack on a huge
// unterminated tag.
std::string withoutTags(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t open = text.find('<', offset);
    std::size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    result.append(text.substr(offset, open - offset));
    offset = close + 1;
  }
  result.append(text.substr(std::min(offset, text.size())));
  return result;
}

bool isEntityLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|'; }

// Every "&" + three to five letters (or "|") + ";" removed, as the expression
// "&[a-z|A-Z]{3,5};" would.
std::string withoutNamedEntities(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    if (text[offset] == '&') {
      std::size_t letters = 0;
      while (letters < 6 && offset + 1 + letters < text.size() && isEntityLetter(text[offset + 1 + letters]))
        ++letters;
      std::size_t semicolon = offset + 1 + letters;
      if (letters >= 3 && letters <= 5 && semicolon < text.size() && text[semicolon] == ';') {
        offset = semicolon + 1;
        continue;
      }
    }
    result.push_back(text[offset++]);
  }
  return result;
}

}  // namespace

// The entity decoding comes before the tag removal, so escaped markup
// ("&lt;b&gt;") disappears like real markup. None of the bytes involved can be
// the second byte of a GBK character, so byte-wise matching is safe here.
std::string htmlToText(std::string_view text) {
  std::string result = replaceAll(text, "&lt;", "<", true);
  result = replaceAll(result, "&gt;", ">", true);
  result = replaceAll(result, "&quot;", "\"", true);
  result = withoutTags(result);
  return withoutNamedEntities(result);
}

// Values beyond the 32-bit range saturate rather than wrap.
std::int32_t textToInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<std::int64_t>(INT32_MAX) + 1) value = static_cast<std::int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<std::int32_t>(value);
}

std::string integerToText(std::int64_t value) { return std::to_string(value); }

// The wall-clock fields are read as if they were UTC: timegm then counts the
// seconds between two local wall-clock times, without any time-zone offset.
std::int64_t secondsSince1970(const WallTime& time) {
  std::tm fields{};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  return static_cast<std::int64_t>(timegm(&fields));
}

namespace {

WallTime wallTimeOf(const std::tm& fields) {
  return WallTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

}  // namespace

WallTime timeFromSeconds(std::int64_t seconds) {
  std::time_t value = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (!gmtime_r(&value, &fields)) return WallTime{};
  return wallTimeOf(fields);
}

WallTime nowWallTime() {
  std::time_t now = std::time(nullptr);
  std::tm fields{};
  if (!localtime_r(&now, &fields)) return WallTime{};
  return wallTimeOf(fields);
}

std::int64_t nowSeconds() { return secondsSince1970(nowWallTime()); }

namespace {

// Length of the well-formed UTF-8 sequence at data[0], or, when it is not
// well-formed, of its longest well-formed beginning (at least 1): the bytes
// that stand for one replacement character.
std::size_t utf8SequenceLength(const unsigned char* data, std::size_t size) {
  unsigned char lead = data[0];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 1;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  std::size_t i = 1;
  for (; i < length && i < size; ++i) {
    unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
    if (data[i] < lo || data[i] > hi) return i;
  }
  return i;
}

// Length of the GBK character at data[0] that the converter rejected: a lead
// byte with a proper second byte stands for one character, anything else for
// itself alone.
std::size_t gbkSequenceLength(const unsigned char* data, std::size_t size) {
  if (data[0] >= 0x81 && data[0] <= 0xFE && size >= 2 && data[1] >= 0x40 && data[1] <= 0xFE && data[1] != 0x7F)
    return 2;
  return 1;
}

// Converts with iconv; each input sequence that is not well-formed or has no
// counterpart in the target becomes one '?'. badLength says how many input
// bytes such a sequence spans.
std::string convert(const char* to, const char* from, std::string_view input,
                    std::size_t (*badLength)(const unsigned char*, std::size_t)) {
  // Texts end at their first zero byte.
  input = input.substr(0, input.find('\0'));
  std::string output;
  if (input.empty()) return output;
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return output;
  output.resize(input.size() * 2 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::size_t written = 0;
  while (inLeft > 0) {
    char* out = output.data() + written;
    std::size_t outLeft = output.size() - written;
    std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    written = output.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      output.resize(output.size() * 2);
    } else if (errno == EILSEQ || errno == EINVAL) {
      std::size_t skip = badLength(reinterpret_cast<const unsigned char*>(in), inLeft);
      in += skip;
      inLeft -= skip;
      if (written == output.size()) output.resize(output.size() * 2);
      output[written++] = '?';
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    } else {
      break;
    }
  }
  iconv_close(converter);
  output.resize(written);
  return output;
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8) { return convert("GBK", "UTF-8", utf8, utf8SequenceLength); }

std::string gbkToUtf8(std::string_view gbk) { return convert("UTF-8", "GBK", gbk, gbkSequenceLength); }

}  // namespace gb
