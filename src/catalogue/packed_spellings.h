#pragma once
// The pinyin of every indexed game's name packed into one array, matched
// against the words of a query: a word matches a name when a run of the
// name's characters spells it, each character giving a beginning (one
// letter or more) of one of its readings: "kl", "kongl", "konglong" and
// "klong" all find 恐龙. A two-byte character in the word stands for itself
// ("恐l"); ASCII letters and digits of a name stand for themselves.
// Characters without a reading and other single bytes are skipped, so they
// neither match nor break a run (pinyin_readings.h).
#include <cstdint>
#include <string_view>
#include <vector>

namespace gb {

// A word of a query made ready for matching. Only letters, digits (ASCII
// letters in any case) and two-byte characters with a reading can be spelled;
// a word holding anything else (or longer than kLongestWord) matches no
// spelling, though it may still match a name as it is written.
class SpelledWord {
 public:
  static constexpr std::size_t kLongestWord = 63;

  explicit SpelledWord(std::string_view word);
  bool spellable() const { return spellable_; }

 private:
  friend class PackedSpellings;
  std::vector<std::uint16_t> units_;
  std::vector<std::uint32_t> bits_;  // each unit's letterBit, 0 for a two-byte character
  std::uint32_t letters_ = 0;  // every letter and digit of the word (letterBit)
  std::uint32_t first_ = 0;    // the first unit's letter, when it is one
  std::uint64_t pair_ = 0;     // the first two units' pairBit, when both are letters
  bool spellable_ = false;
};

class PackedSpellings {
 public:
  void clear();
  void reserve(std::size_t names, std::size_t units);
  // The pinyin of the next row's name (rows count from 0 in the order appended).
  void append(std::string_view name);
  std::size_t size() const { return masks_.size(); }

  // Appends to rows, in row order, every row whose name spells the word.
  void findRows(const SpelledWord& word, std::vector<std::uint32_t>& rows) const;
  bool spells(std::uint32_t row, const SpelledWord& word) const;

 private:
  // What a row can spell at all: a word with a letter outside letters,
  // starting with a letter outside firsts, or whose first two letters are
  // not among pairs, is ruled out without a walk.
  struct Masks {
    std::uint32_t letters = 0;
    std::uint32_t firsts = 0;
    std::uint64_t pairs = 0;  // pairBit of each two letters a run can start with
  };
  bool walk(std::uint32_t row, const SpelledWord& word) const;

  // One unit per character that reads as something: an ASCII letter (lower
  // case) or digit as its byte, a two-byte character as kFirstCode plus its
  // place in the pinyin table.
  std::vector<std::uint16_t> units_;
  std::vector<std::uint32_t> unitFirsts_;  // each unit's first letters (letterBit), beside units_
  std::vector<std::uint32_t> starts_;      // offset of each row's units
  std::vector<Masks> masks_;
};

}  // namespace gb
