#pragma once
// The names (or the initials) of every indexed game packed into one buffer,
// so that a query is one fast byte search over the whole buffer instead of
// one search per game. Texts are kept folded (foldedName) and separated by a
// NUL byte, which no folded text holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

// The name with its single-byte ASCII letters in lower case; both bytes of a
// two-byte character stay as they are (a second byte may look like a
// letter). NUL bytes become blanks.
std::string foldedName(std::string_view name);

class PackedNames {
 public:
  void clear();
  void reserve(std::size_t texts, std::size_t bytes);
  // The text of the next row (rows count from 0 in the order appended).
  void append(std::string_view folded);
  std::size_t size() const { return starts_.size(); }

  // Appends to rows, in row order, every row whose text holds the folded
  // query as a run of whole characters: the match starts on a character and
  // ends where one ends, so a query never matches from a second byte and a
  // lone lead byte at the query's end never pairs with a name's second byte.
  void findRows(std::string_view foldedQuery, std::vector<std::uint32_t>& rows) const;
  // Whether the row's text holds the folded query so.
  bool holds(std::uint32_t row, std::string_view foldedQuery) const;

 private:
  bool holdsWholeCharacters(std::uint32_t row, std::size_t offset, std::size_t length) const;

  std::string bytes_;
  std::vector<std::uint32_t> starts_;  // offset of each row's text in bytes_
};

}  // namespace gb
