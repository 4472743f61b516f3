// The pinyin initials of GBK names: the edges of every letter's range of
// level-1 characters, the characters beyond them, and names that mix ASCII.
#include "catalogue/pinyin_initials.h"

#include <gtest/gtest.h>

#include <string>

namespace gb {
namespace {

struct InitialCase {
  const char* character;  // one GBK character
  const char* initial;    // its initial, or "" for none
};

// The first and last character of each letter's range (their readings are
// facts of the language, not of the table under test), and characters
// outside the level-1 block.
const InitialCase kEdges[] = {
    {"啊", "a"}, {"澳", "a"}, {"芭", "b"}, {"怖", "b"}, {"擦", "c"}, {"错", "c"}, {"搭", "d"}, {"堕", "d"},
    {"蛾", "e"}, {"贰", "e"}, {"发", "f"}, {"咐", "f"}, {"噶", "g"}, {"过", "g"}, {"哈", "h"}, {"祸", "h"},
    {"击", "j"}, {"骏", "j"}, {"喀", "k"}, {"阔", "k"}, {"垃", "l"}, {"络", "l"}, {"妈", "m"}, {"穆", "m"},
    {"拿", "n"}, {"诺", "n"}, {"哦", "o"}, {"沤", "o"}, {"啪", "p"}, {"瀑", "p"}, {"期", "q"}, {"群", "q"},
    {"然", "r"}, {"弱", "r"}, {"撒", "s"}, {"所", "s"}, {"塌", "t"}, {"唾", "t"}, {"挖", "w"}, {"误", "w"},
    {"昔", "x"}, {"迅", "x"}, {"压", "y"}, {"孕", "y"}, {"匝", "z"},
    {"座", "z"},        // 0xD7F9, the last level-1 character
    {"\xD7\xFA", ""},   // the unassigned codes after it
    {"亍", ""},         // 0xD8A1, the first level-2 character
    {"\xB0\x40", ""},   // a GBK addition under a level-1 lead byte
    {"\xB0\xA0", ""},   // the byte before the level-1 trail range
    {"\xB0\xFF", ""},
    {"\xB0\xA1", "a"},  // 啊 again, spelled as bytes
    {"、", ""},         // punctuation (0xA1A2)
    {"Ａ", ""},         // a full-width letter
};

TEST(PinyinInitials, EdgesOfEveryLetterRange) {
  for (const InitialCase& c : kEdges) EXPECT_EQ(pinyinInitials(c.character), c.initial) << c.character;
}

TEST(PinyinInitials, SingleCharacterAgreesWithTheName) {
  for (const InitialCase& c : kEdges) {
    const std::string character = c.character;
    const char initial = pinyinInitial(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]));
    EXPECT_EQ(initial == 0 ? std::string() : std::string(1, initial), c.initial) << c.character;
  }
}

struct NameCase {
  std::string name;
  std::string initials;
};

TEST(PinyinInitials, NamesMixingAsciiAndCharactersBeyondTheTable) {
  const NameCase cases[] = {
      {"连连看", "llk"},
      {"QQ连连看2", "qqllk2"},           // ASCII letters and digits are their own initials
      {"Super Mario", "supermario"},     // blanks are skipped
      {"亍连环", "lh"},                  // a level-2 character gives none
      {"超级-玛丽!", "cjml"},            // punctuation gives none
      {"", ""},
      {"\xC1", ""},                      // a lone lead byte
      {"连\xC1", "l"},
      {std::string("a\0b", 3), "ab"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(pinyinInitials(c.name), c.initials) << c.name;
}

}  // namespace
}  // namespace gb
