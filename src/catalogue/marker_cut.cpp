#include "catalogue/marker_cut.h"

#include <bit>
#include <cstdint>
#include <string.h>

#include <cstring>

namespace gb::cut {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The first byte is known to match; HTML is full of '<', so the second byte
// is compared before the call.
inline bool matchesAt(const char* data, std::size_t at, std::string_view marker) {
  return marker.size() == 1 ||
         (data[at + 1] == marker[1] && std::memcmp(data + at + 2, marker.data() + 2, marker.size() - 2) == 0);
}

// The character-by-character walk of splitText: one byte below 128, two from
// a lead byte of 128 or more.
std::size_t findByCharacters(std::string_view text, std::string_view marker, std::size_t from) {
  const std::size_t last = text.size() - marker.size();
  for (std::size_t i = from; i <= last;) {
    if (text[i] == marker.front() && matchesAt(text.data(), i, marker)) return i;
    i += static_cast<unsigned char>(text[i]) < 128 ? 1 : 2;
  }
  return std::string_view::npos;
}

// The first character boundary at or after to, walking from the boundary
// from, eight bytes at a time where it can: in a run of bytes below 128 every
// byte starts a character.
std::size_t boundaryFrom(const char* data, std::size_t size, std::size_t from, std::size_t to) {
  std::size_t b = from;
  while (b < to) {
    if (b + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, data + b, 8);
      const std::uint64_t high = word & kHighBits;
      const std::size_t run = high ? static_cast<std::size_t>(std::countr_zero(high) / 8) : 8;
      if (b + run >= to) return to;  // to lies inside the run of one-byte characters
      if (run == 8) {
        b += 8;
        continue;
      }
      b += run + 2;  // the run, then a two-byte character
    } else {
      b += static_cast<unsigned char>(data[b]) < 128 ? 1 : 2;
    }
  }
  return b;
}

// The library's fast substring search finds each candidate; a candidate that
// falls on the second byte of a two-byte character is passed over.
std::size_t findBySearch(std::string_view text, std::string_view marker, std::size_t from) {
  const char* data = text.data();
  std::size_t boundary = from;
  for (std::size_t searchFrom = from;;) {
    const void* hit = memmem(data + searchFrom, text.size() - searchFrom, marker.data(), marker.size());
    if (!hit) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    boundary = boundaryFrom(data, text.size(), boundary, at);
    if (boundary == at) return at;
    searchFrom = at + 1;
  }
}

}  // namespace

std::size_t find(std::string_view text, std::string_view marker, std::size_t from) {
  if (marker.empty() || marker.size() > text.size() || from > text.size() - marker.size())
    return std::string_view::npos;
  if constexpr (std::endian::native == std::endian::little) return findBySearch(text, marker, from);
  return findByCharacters(text, marker, from);
}

std::optional<std::string_view> after(std::string_view text, std::string_view marker) {
  std::size_t first = find(text, marker);
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t start = first + marker.size();
  std::size_t next = find(text, marker, start);
  if (next != std::string_view::npos) return text.substr(start, next - start);
  if (start == text.size()) return std::nullopt;
  return text.substr(start);
}

std::optional<std::string_view> before(std::string_view text, std::string_view marker) {
  if (text.empty()) return std::nullopt;
  return text.substr(0, find(text, marker));
}

namespace {

// Where end stands inside the piece after start that begins at pieceStart, or
// npos: the piece ends at the next start marker, and end must lie wholly
// before it. Only the text up to the end marker is searched for that next
// start marker, not the rest of the piece.
std::size_t endInPiece(std::string_view text, std::size_t pieceStart, std::string_view start, std::string_view end) {
  std::size_t at = find(text, end, pieceStart);
  if (at == std::string_view::npos) return at;
  std::size_t reach = std::min(text.size(), at + end.size() + start.size() - 1);
  std::size_t next = find(text.substr(0, reach), start, pieceStart);
  return (next == std::string_view::npos || next >= at + end.size()) ? at : std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> field(std::string_view text, std::string_view start, std::string_view end) {
  std::size_t first = find(text, start);
  if (first == std::string_view::npos || end.empty()) return std::nullopt;
  std::size_t pieceStart = first + start.size();
  std::size_t stop = endInPiece(text, pieceStart, start, end);
  if (stop == std::string_view::npos) return std::nullopt;
  return text.substr(pieceStart, stop - pieceStart);
}

std::optional<std::string_view> block(std::string_view text, std::string_view start, std::string_view end) {
  std::size_t first = find(text, start);
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t pieceStart = first + start.size();
  if (!end.empty()) {
    std::size_t stop = endInPiece(text, pieceStart, start, end);
    if (stop != std::string_view::npos) return text.substr(pieceStart, stop - pieceStart);
  }
  std::optional<std::string_view> piece = after(text, start);
  return piece ? before(*piece, end) : std::nullopt;
}

std::vector<std::string_view> pieces(std::string_view text, std::string_view delimiter) {
  std::vector<std::string_view> found = items(text, delimiter);
  std::size_t start = 0;
  for (std::string_view piece : found) start += piece.size() + delimiter.size();
  if (start < text.size()) found.push_back(text.substr(start));
  return found;
}

std::vector<std::string_view> items(std::string_view block, std::string_view delimiter) {
  std::vector<std::string_view> found;
  std::size_t start = 0;
  for (std::size_t at = find(block, delimiter); at != std::string_view::npos;
       at = find(block, delimiter, start)) {
    found.push_back(block.substr(start, at - start));
    start = at + delimiter.size();
  }
  return found;
}

namespace {

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The bytes after the first, at a character boundary: ASCII letters fold,
// the second byte of a two-byte character compares exactly, as in findText.
inline bool sameIgnoringCase(const char* at, std::string_view pattern) {
  bool secondByte = static_cast<unsigned char>(at[0]) >= 128;
  for (std::size_t k = 1; k < pattern.size(); ++k) {
    const bool fold = !secondByte;
    secondByte = !secondByte && static_cast<unsigned char>(at[k]) >= 128;
    if (fold ? lowerAscii(at[k]) != lowerAscii(pattern[k]) : at[k] != pattern[k]) return false;
  }
  return true;
}

}  // namespace

std::string replaced(std::string_view text, std::string_view pattern, std::string_view replacement,
                     bool caseSensitive) {
  if (pattern.empty() || pattern.size() > text.size()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  const char first = caseSensitive ? pattern.front() : lowerAscii(pattern.front());
  std::size_t copied = 0;
  for (std::size_t i = 0; i + pattern.size() <= text.size();) {
    const char c = caseSensitive ? text[i] : lowerAscii(text[i]);
    if (c == first && (caseSensitive ? std::memcmp(text.data() + i + 1, pattern.data() + 1, pattern.size() - 1) == 0
                                     : sameIgnoringCase(text.data() + i, pattern))) {
      out.append(text.substr(copied, i - copied));
      out.append(replacement);
      i += pattern.size();
      copied = i;
    } else {
      i += static_cast<unsigned char>(text[i]) < 128 ? 1 : 2;
    }
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace gb::cut
