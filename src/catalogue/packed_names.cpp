/*
 * Packs folded texts into one NUL-separated buffer and searches them by bytes. Rows must be
 * appended in order, since a row's number is its index in the table of start offsets. A raw byte
 * hit is only a candidate: both the single-row test and the whole-buffer search confirm it by
 * walking the row's characters. Queries must be folded the same way as the texts, because the
 * comparison is exact.
 */
#include "catalogue/packed_names.h"

#include <string.h>

#include <algorithm>

#include "base/gbk_chars.h"

namespace gb {

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); i += gbkCharLength(folded, i)) {
    if (folded[i] == '\0') folded[i] = ' ';
    else if (gbkCharLength(folded, i) == 1) folded[i] = foldAscii(folded[i]);
  }
  return folded;
}

void PackedNames::clear() {
  bytes_.clear();
  starts_.clear();
}

void PackedNames::reserve(std::size_t texts, std::size_t bytes) {
  starts_.reserve(texts);
  // One extra byte per text pays for its NUL.
  bytes_.reserve(bytes + texts);
}

void PackedNames::append(std::string_view folded) {
  // Offsets are 32-bit, so the buffer must stay below 4 GiB.
  starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  bytes_.append(folded);
  bytes_.push_back('\0');
}

// The row's own text is walked from its start, so a lead byte at its end
// stands alone as it does in the name.
bool PackedNames::holdsWholeCharacters(std::uint32_t row, std::size_t offset, std::size_t length) const {
  const std::size_t start = starts_[row];
  // Leaves out the closing NUL: with starts 0 and 4, row 0 is bytes 0 to 2.
  const std::size_t end = row + 1 < starts_.size() ? starts_[row + 1] - 1 : bytes_.size() - 1;
  const std::string_view text(bytes_.data() + start, end - start);
  const std::size_t first = offset - start, last = first + length;
  if (last > text.size()) return false;
  std::size_t i = 0;
  while (i < first) i += gbkCharLength(text, i);
  // Overshooting means the hit began on a second byte: in a two-byte character, a hit at 1 sees i
  // go from 0 to 2.
  if (i != first) return false;
  while (i < last) i += gbkCharLength(text, i);
  return i == last;
}

bool PackedNames::holds(std::uint32_t row, std::string_view foldedQuery) const {
  if (foldedQuery.empty() || row >= starts_.size()) return false;
  const std::size_t start = starts_[row];
  const std::size_t end = row + 1 < starts_.size() ? starts_[row + 1] - 1 : bytes_.size() - 1;
  const std::string_view text(bytes_.data() + start, end - start);
  for (std::size_t from = text.find(foldedQuery); from != std::string_view::npos;
       from = text.find(foldedQuery, from + 1))
    if (holdsWholeCharacters(row, start + from, foldedQuery.size())) return true;
  return false;
}

void PackedNames::findRows(std::string_view foldedQuery, std::vector<std::uint32_t>& rows) const {
  // A NUL in the query could match across two rows.
  if (foldedQuery.empty() || foldedQuery.find('\0') != std::string_view::npos) return;
  const char* const begin = bytes_.data();
  const char* const end = begin + bytes_.size();
  const char* from = begin;
  std::uint32_t row = 0;
  while (from < end) {
    const void* hit = memmem(from, static_cast<std::size_t>(end - from), foldedQuery.data(), foldedQuery.size());
    if (!hit) break;
    const std::size_t offset = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
    // Hits come in order, so the row is searched for from the last one on.
    row = static_cast<std::uint32_t>(std::upper_bound(starts_.begin() + row, starts_.end(), offset) -
                                     starts_.begin() - 1);
    if (holdsWholeCharacters(row, offset, foldedQuery.size())) {
      rows.push_back(row);
      if (row + 1 >= starts_.size()) break;
      from = begin + starts_[row + 1];  // one match is enough for a row
    } else {
      // Advances one byte only, as a valid match may overlap the rejected one.
      from = begin + offset + 1;
    }
  }
}

}  // namespace gb
