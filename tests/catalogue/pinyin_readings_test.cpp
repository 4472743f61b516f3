// The pinyin of GBK names: the edges of every letter's range of level-1
// characters, every level-1 character against its range, the readings of
// characters beyond level 1 and of those read several ways, and names that
// mix ASCII.
#include "catalogue/pinyin_readings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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
    {"亍", "c"},        // 0xD8A1, the first level-2 character (chu)
    {"\xB0\x40", "l"},  // 癅 (liu), a GBK addition under a level-1 lead byte
    {"\xB0\xA0", "b"},  // 盃 (bei), a GBK addition just before the level-1 trail range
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

// GB2312 sets its level-1 characters (0xB0A1 to 0xD7F9) in pinyin order,
// one reading each: that reading's initial is always among the readings.
TEST(PinyinInitials, EveryLevelOneCharacterHasAReadingOfItsRange) {
  constexpr std::array<std::pair<unsigned, char>, 23> kRangeStarts{{
      {0xB0A1, 'a'}, {0xB0C5, 'b'}, {0xB2C1, 'c'}, {0xB4EE, 'd'}, {0xB6EA, 'e'}, {0xB7A2, 'f'},
      {0xB8C1, 'g'}, {0xB9FE, 'h'}, {0xBBF7, 'j'}, {0xBFA6, 'k'}, {0xC0AC, 'l'}, {0xC2E8, 'm'},
      {0xC4C3, 'n'}, {0xC5B6, 'o'}, {0xC5BE, 'p'}, {0xC6DA, 'q'}, {0xC8BB, 'r'}, {0xC8F6, 's'},
      {0xCBFA, 't'}, {0xCDDA, 'w'}, {0xCEF4, 'x'}, {0xD1B9, 'y'}, {0xD4D1, 'z'},
  }};
  int checked = 0;
  for (unsigned lead = 0xB0; lead <= 0xD7; ++lead) {
    for (unsigned trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9u : 0xFEu); ++trail) {
      const unsigned code = lead * 256 + trail;
      char letter = 0;
      for (const auto& [start, initial] : kRangeStarts)
        if (code >= start) letter = initial;
      std::string initials;
      for (std::uint16_t reading : pinyinReadings(pinyinCode(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))))
        initials += pinyinSpelling(reading)[0];
      EXPECT_NE(initials.find(letter), std::string::npos) << std::hex << code << " reads " << initials;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3755);  // the whole of level 1
}

struct ReadingsCase {
  const char* character;
  std::vector<std::string> readings;  // the customary one first
};

TEST(PinyinReadings, CharactersBeyondLevelOneAndThoseReadSeveralWays) {
  const ReadingsCase cases[] = {
      {"亍", {"chu"}},                    // level 2
      {"喵", {"miao"}},
      {"嘟", {"du"}},
      {"蜥", {"xi"}},
      {"鳄", {"e"}},
      {"\x81\x40", {"kao"}},              // 丂, the first GBK code
      {"\x81\x61", {"xia"}},              // 乤, its second byte an 'a'
      {"彧", {"yu"}},                     // a GBK addition
      {"犇", {"ben"}},
      {"行", {"xing", "hang", "heng"}},   // every modern reading, once
      {"长", {"zhang", "chang"}},
      {"女", {"nv"}},                     // ü is typed v
      {"略", {"lve", "lue"}},             // and in lüe also u
      {"嗯", {"n", "ng"}},                // syllabic n
      {"、", {}},                         // symbols and full-width letters read as nothing
      {"Ａ", {}},
      {"\xD7\xFA", {}},                   // no character
      {"\x81\x7F", {}},                   // no GBK pair
      {"\xFF\xA1", {}},
  };
  for (const ReadingsCase& c : cases) {
    const std::string character = c.character;
    std::vector<std::string> readings;
    for (std::uint16_t reading : pinyinReadings(pinyinCode(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]))))
      readings.emplace_back(pinyinSpelling(reading));
    EXPECT_EQ(readings, c.readings) << c.character;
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
      {"亍连环", "clh"},                 // a level-2 character reads too
      {"长城", "zc"},                    // the customary reading's initial
      {"超级-玛丽!", "cjml"},            // punctuation gives none
      {"", ""},
      {"\xC1", ""},                      // a lone lead byte
      {"连\xC1", "l"},
      {std::string("a\0b", 3), "ab"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(pinyinInitials(c.name), c.initials) << c.name;
}

TEST(FullPinyin, NamesReadAsTheirCustomaryReadings) {
  const NameCase cases[] = {
      {"恐龙", "konglong"},
      {"QQ连连看2", "qqlianliankan2"},
      {"喵星大战", "miaoxingdazhan"},
      {"超级-玛丽!", "chaojimali"},
      {"\x81\x61xyz", "xiaxyz"},
      {"、Ａ", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(fullPinyin(c.name), c.initials) << c.name;
}

}  // namespace
}  // namespace gb
