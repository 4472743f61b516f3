// Searches walk the text one character at a time, so a match never starts on
// the second byte of a two-byte character.
#include "base/gbk_text.h"

#include <climits>

#include "base/gbk_chars.h"

namespace gb {
namespace {

// Pattern's bytes at offset (0-based, a character boundary) of text;
// ignoreCase folds ASCII letters only: both bytes of a two-byte character
// compare exactly, a second byte that looks like a letter too.
bool matchesAt(std::string_view text, std::size_t offset, std::string_view pattern, bool ignoreCase) {
  if (pattern.size() > text.size() - offset) return false;
  bool secondByte = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char a = text[offset + i], b = pattern[i];
    bool fold = ignoreCase && !secondByte;
    secondByte = !secondByte && isLeadByte(a);
    if (fold ? foldAscii(a) != foldAscii(b) : a != b) return false;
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
    offset += gbkCharLength(text, offset);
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
      offset += gbkCharLength(text, offset);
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
      std::size_t n = gbkCharLength(text, offset);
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

}  // namespace gb
