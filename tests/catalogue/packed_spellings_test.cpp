// The packed pinyin of names against a plain matcher that tries every run of
// characters and every beginning of every reading: the masks that rule
// names out before a walk must never rule out a match, over random names of
// polyphones, level-2 characters, ASCII and skipped symbols, and words cut
// from them (or made up).
#include "catalogue/packed_spellings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/pinyin_readings.h"

namespace gb {
namespace {

// One character of a name as the plain matcher sees it: its bytes and its
// spellings (none for a skipped one).
struct Character {
  std::string bytes;
  std::vector<std::string> spellings;
};

std::vector<Character> charactersOf(const std::string& name) {
  std::vector<Character> characters;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead >= 0x80 && i + 1 < name.size()) {
      Character c{name.substr(i, 2), {}};
      for (std::uint16_t reading : pinyinReadings(pinyinCode(lead, static_cast<unsigned char>(name[i + 1]))))
        c.spellings.emplace_back(pinyinSpelling(reading));
      if (!c.spellings.empty()) characters.push_back(c);
      i += 2;
      continue;
    }
    const char folded = static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead - 'A' + 'a' : lead);
    if ((folded >= 'a' && folded <= 'z') || (folded >= '0' && folded <= '9'))
      characters.push_back({std::string(1, folded), {std::string(1, folded)}});
    ++i;
  }
  return characters;
}

// Whether characters from `from` on spell the rest of the word.
bool spellsFrom(const std::vector<Character>& characters, std::size_t from, const std::string& word) {
  if (word.empty()) return true;
  if (from == characters.size()) return false;
  const Character& c = characters[from];
  if (word.starts_with(c.bytes) && spellsFrom(characters, from + 1, word.substr(c.bytes.size()))) return true;
  for (const std::string& spelling : c.spellings)
    for (std::size_t k = 1; k <= spelling.size() && k <= word.size() && word[k - 1] == spelling[k - 1]; ++k)
      if (spellsFrom(characters, from + 1, word.substr(k))) return true;
  return false;
}

bool plainlySpells(const std::string& name, std::string word) {
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (word.find_first_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos) return false;
  const std::vector<Character> characters = charactersOf(name);
  for (std::size_t from = 0; from < characters.size(); ++from)
    if (spellsFrom(characters, from, word)) return true;
  return false;
}

TEST(PackedSpellings, FindsExactlyWhatEveryRunAndEveryReadingSpell) {
  // Polyphones (行 长 重 乐 朝), level 2 (喵 嘟 蜥 鳄), GBK additions (犇 乤),
  // a character with several syllabic readings (嗯), ASCII and symbols.
  const std::vector<std::string> pieces = {"行", "长", "重", "乐", "朝", "恐", "龙", "连", "看", "喵", "嘟", "蜥",
                                           "鳄", "犇", "\x81\x61", "嗯", "女", "略", "Q", "a", "N", "g", "2", "-",
                                           " ", "、", "Ａ", "星", "大", "战", "安", "爱"};
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };

  std::vector<std::string> names;
  PackedSpellings packed;
  for (int k = 0; k < 300; ++k) {
    std::string name;
    for (std::size_t n = 1 + pick(7); n > 0; --n) name += pieces[pick(pieces.size())];
    names.push_back(name);
    packed.append(name);
  }

  std::vector<std::string> words;
  for (int k = 0; k < 400; ++k) {
    // A run of a random name, each character as a beginning of a random
    // reading, now and then as itself or in capitals.
    const std::vector<Character> characters = charactersOf(names[pick(names.size())]);
    if (characters.empty()) continue;
    std::string word;
    for (std::size_t from = pick(characters.size()), n = 1 + pick(4); from < characters.size() && n > 0; ++from, --n) {
      const Character& c = characters[from];
      if (c.bytes.size() == 2 && pick(6) == 0) {
        word += c.bytes;
        continue;
      }
      const std::string& spelling = c.spellings[pick(c.spellings.size())];
      std::string part = spelling.substr(0, 1 + pick(spelling.size()));
      if (pick(5) == 0)
        for (char& letter : part) letter = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
      word += part;
    }
    words.push_back(word);
    // And one of random letters, which mostly spells nothing.
    std::string madeUp;
    for (std::size_t n = 1 + pick(6); n > 0; --n) madeUp += static_cast<char>('a' + pick(26));
    words.push_back(madeUp);
  }

  int matches = 0;
  for (const std::string& word : words) {
    const SpelledWord spelled(word);
    std::vector<std::uint32_t> found, expected;
    packed.findRows(spelled, found);
    for (std::uint32_t row = 0; row < names.size(); ++row)
      if (plainlySpells(names[row], word)) expected.push_back(row);
    EXPECT_EQ(found, expected) << "word " << word;
    for (std::uint32_t row = 0; row < names.size(); ++row)
      EXPECT_EQ(packed.spells(row, spelled), plainlySpells(names[row], word)) << "word " << word << " row " << row;
    matches += static_cast<int>(expected.size());
  }
  EXPECT_GT(matches, 400);  // the cut words do find their names
}

struct WordCase {
  std::string word;
  bool spellable;
};

TEST(SpelledWord, OnlyLettersDigitsAndCharactersWithReadingsSpell) {
  const WordCase cases[] = {
      {"kl", true},           {"KongLong", true},   {"2", true},          {"恐l", true},
      {"恐龙", false},        // Chinese alone is matched as written
      {"", false},            {"k-l", false},       {"k l", false},       {"、k", false},
      {"k\xC1", false},       // a lone lead byte
      {std::string(63, 'k'), true},                  {std::string(64, 'k'), false},
  };
  for (const WordCase& c : cases) EXPECT_EQ(SpelledWord(c.word).spellable(), c.spellable) << c.word;
}

}  // namespace
}  // namespace gb
