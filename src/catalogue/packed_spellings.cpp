#include "catalogue/packed_spellings.h"

#include <bit>

#include "base/gbk_chars.h"
#include "catalogue/pinyin_readings.h"
#include "catalogue/pinyin_table.h"

namespace gb {
namespace {

// Units below this are ASCII letters and digits; from it on, places in the
// pinyin table.
constexpr std::uint16_t kFirstCode = 128;

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The mask bit of a lower-case letter or a digit. Digits share six bits: the
// masks only rule rows out, so a shared bit costs a walk, never a match.
std::uint32_t letterBit(char c) {
  return c >= 'a' ? 1u << (c - 'a') : 1u << (26 + (c - '0') % 6);
}

// One of 64 bits for two letters (as letterBit gives them) that a run of
// characters starts with: two letters of one reading, or the first letter
// of one reading and of the next character's.
std::uint64_t pairBit(std::uint32_t first, std::uint32_t second) {
  const auto pair = static_cast<std::uint32_t>(std::countr_zero(first) * 32 + std::countr_zero(second));
  return std::uint64_t{1} << ((pair * 0x9E3779B1u) >> 26);
}

// The unit of the character at byte i of text, or -1 when it reads as nothing.
int unitAt(std::string_view text, std::size_t i) {
  if (gbkCharLength(text, i) == 2) {
    const int code = pinyinCode(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
    return code < 0 ? -1 : kFirstCode + code;
  }
  const char folded = foldAscii(text[i]);
  return isLetterOrDigit(folded) ? folded : -1;
}

}  // namespace

SpelledWord::SpelledWord(std::string_view word) {
  for (std::size_t i = 0; i < word.size(); i += gbkCharLength(word, i)) {
    const int unit = unitAt(word, i);
    if (unit < 0) return;  // a blank, a symbol, a lone lead byte: nothing spells it
    units_.push_back(static_cast<std::uint16_t>(unit));
    bits_.push_back(unit < kFirstCode ? letterBit(static_cast<char>(unit)) : 0);
    letters_ |= bits_.back();
  }
  if (units_.empty()) return;
  if (units_.front() < kFirstCode) first_ = letterBit(static_cast<char>(units_.front()));
  if (units_.size() > 1 && bits_[0] != 0 && bits_[1] != 0) pair_ = pairBit(bits_[0], bits_[1]);
  // A word of Chinese characters alone is matched as it is written.
  spellable_ = letters_ != 0 && units_.size() <= kLongestWord;
}

void PackedSpellings::clear() {
  units_.clear();
  unitFirsts_.clear();
  starts_.clear();
  masks_.clear();
}

void PackedSpellings::reserve(std::size_t names, std::size_t units) {
  units_.reserve(units);
  unitFirsts_.reserve(units);
  starts_.reserve(names + 1);
  masks_.reserve(names);
}

void PackedSpellings::append(std::string_view name) {
  if (starts_.empty()) starts_.push_back(0);
  Masks masks;
  std::uint32_t before = 0;  // the first letters of the unit before
  for (std::size_t i = 0; i < name.size(); i += gbkCharLength(name, i)) {
    const int unit = unitAt(name, i);
    if (unit < 0) continue;
    std::uint32_t firsts = 0;
    if (unit < kFirstCode) {
      firsts = letterBit(static_cast<char>(unit));
      masks.letters |= firsts;
    } else {
      for (std::uint16_t reading : pinyinReadings(unit - kFirstCode)) {
        const char* spelling = pinyinSpelling(reading);
        firsts |= letterBit(spelling[0]);
        if (spelling[1]) masks.pairs |= pairBit(letterBit(spelling[0]), letterBit(spelling[1]));
        for (unsigned k = 0; k < pinyin_table::kSpellingBytes && spelling[k]; ++k)
          masks.letters |= letterBit(spelling[k]);
      }
    }
    for (std::uint32_t a = before; a; a &= a - 1)
      for (std::uint32_t b = firsts; b; b &= b - 1) masks.pairs |= pairBit(a & -a, b & -b);
    units_.push_back(static_cast<std::uint16_t>(unit));
    unitFirsts_.push_back(firsts);
    masks.firsts |= firsts;
    before = firsts;
  }
  starts_.push_back(static_cast<std::uint32_t>(units_.size()));
  masks_.push_back(masks);
}

// Walks the row's units once, keeping the set of word lengths that a run
// ending at the unit can spell (bit q: the word's first q units). A run may
// start at any unit, so the empty beginning is always in the set.
bool PackedSpellings::walk(std::uint32_t row, const SpelledWord& word) const {
  const std::uint16_t* const wordUnits = word.units_.data();
  const std::size_t length = word.units_.size();
  const std::uint64_t whole = std::uint64_t{1} << length;
  std::uint64_t reached = 1;
  for (std::uint32_t u = starts_[row]; u < starts_[row + 1]; ++u) {
    const std::uint16_t unit = units_[u];
    std::uint64_t next = 0;
    for (std::uint64_t open = reached; open; open &= open - 1) {
      const auto q = static_cast<std::size_t>(std::countr_zero(open));
      if (wordUnits[q] == unit) next |= std::uint64_t{2} << q;
      // Most characters start no reading with the word's next letter.
      if (unit < kFirstCode || (unitFirsts_[u] & word.bits_[q]) == 0) continue;
      for (std::uint16_t reading : pinyinReadings(unit - kFirstCode)) {
        const char* spelling = pinyinSpelling(reading);
        for (std::size_t k = 0; q + k < length && k < pinyin_table::kSpellingBytes && spelling[k] &&
                                static_cast<unsigned char>(spelling[k]) == wordUnits[q + k];
             ++k)
          next |= std::uint64_t{2} << (q + k);
      }
    }
    if (next & whole) return true;
    reached = next | 1;
  }
  return false;
}

bool PackedSpellings::spells(std::uint32_t row, const SpelledWord& word) const {
  if (!word.spellable_ || row >= masks_.size()) return false;
  const Masks& masks = masks_[row];
  if ((word.letters_ & ~masks.letters) != 0 || (word.first_ != 0 && (masks.firsts & word.first_) == 0) ||
      (masks.pairs & word.pair_) != word.pair_)
    return false;
  // One letter is spelled by any character whose reading starts with it.
  return word.units_.size() == 1 || walk(row, word);
}

void PackedSpellings::findRows(const SpelledWord& word, std::vector<std::uint32_t>& rows) const {
  if (!word.spellable_) return;
  const auto count = static_cast<std::uint32_t>(masks_.size());
  for (std::uint32_t row = 0; row < count; ++row)
    if (spells(row, word)) rows.push_back(row);
}

}  // namespace gb
