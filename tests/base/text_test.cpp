// Tests of the GBK text helpers: character-boundary searches, marker cuts,
// splitting, replacing, HTML to text, numbers, wall-clock seconds and the
// UTF-8 <-> GBK conversions. Narrow literals are GBK ("中" is D6 D0); bytes
// that matter are written out as escapes.
#include "base/encoding.h"
#include "base/gbk_chars.h"
#include "base/gbk_text.h"
#include "base/html_text.h"
#include "base/numbers.h"
#include "base/wall_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace gb {
namespace {

using namespace std::string_literals;

std::string fromUtf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(GbkCharacters, ALeadByteTakesTheNextByteUnlessItEndsTheText) {
  struct Case {
    std::string text;
    std::size_t at, width;
  } cases[] = {
      {"a\xD6\xD0", 0, 1}, {"a\xD6\xD0", 1, 2}, {"\xD6\xD0" "a", 1, 2},  // a trail byte read on its own leads
      {"a\xD6", 1, 1},      {"\x81]", 0, 2},      {"\xFF", 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(gbkCharLength(c.text, c.at), c.width) << c.text << " at " << c.at;
  EXPECT_TRUE(endsInLoneLeadByte("ab\xD6"));
  EXPECT_TRUE(endsInLoneLeadByte("\xD6\xD0\xD6"));
  EXPECT_FALSE(endsInLoneLeadByte("\xD6\xD0"));
  EXPECT_FALSE(endsInLoneLeadByte("a\xD6\xD0"));
  EXPECT_FALSE(endsInLoneLeadByte(""));
}

TEST(GbkCharacters, FoldsAsciiLettersOnly) {
  EXPECT_EQ(foldAscii('A'), 'a');
  EXPECT_EQ(foldAscii('Z'), 'z');
  EXPECT_EQ(foldAscii('a'), 'a');
  EXPECT_EQ(foldAscii('@'), '@');
  EXPECT_EQ(foldAscii('['), '[');
  EXPECT_EQ(foldAscii('\xC1'), '\xC1') << "a GBK lead byte is no letter";
}

struct FindCase {
  std::string text, pattern;
  int start;
  bool ignoreCase;
  int expected;
};

TEST(FindText, FindsOnlyAtCharacterBoundaries) {
  const std::vector<FindCase> cases = {
      {"hello world", "world", 1, false, 7},
      {"hello world", "WORLD", 1, false, -1},
      {"hello world", "WORLD", 1, true, 7},
      {"abcabc", "abc", 2, false, 4},
      {"abc", "abc", 0, false, 1},         // a start before the text starts at 1
      {"abc", "c", 4, false, -1},          // a start past the end finds nothing
      {"abc", "abcd", 1, false, -1},       // a pattern longer than the rest
      {"abc", "", 1, false, 1},            // an empty pattern matches at the start
      {"", "", 1, false, -1},              // an empty text never matches
      {"", "a", 1, false, -1},
      // 0x81 0x40 is one character whose second byte is '@'.
      {"\x81\x40", "@", 1, false, -1},
      {"\x81\x40@", "@", 1, false, 3},
      // The second byte of 0xB0 0x41 is 'A'; case folding must not reach into it.
      {"\xB0\x41", "a", 1, true, -1},
      {"\xB0\x41" "a", "A", 1, true, 3},
      // A two-byte pattern: its second byte 'A' is no letter and does not fold,
      // while the ASCII letters around it do.
      {"\xB0\x61", "\xB0\x41", 1, true, -1},
      {"\xB0\x41", "\xB0\x41", 1, true, 1},
      {"x\xB0\x41Y", "X\xB0\x41y", 1, true, 1},
      {"\xB0\x41" "a", "\xB0\x61", 1, true, -1},
      // A pattern whose first byte is the second byte of a character ("中国" = D6 D0 B9 FA).
      {"中国", "\xD0\xB9", 1, false, -1},
      {"中国", "国", 1, false, 3},
      {"中国中", "中", 3, false, 5},
      {"x\xC4", "\xC4", 1, false, 2},    // a lone lead byte at the end is still found
  };
  for (const auto& c : cases)
    EXPECT_EQ(findText(c.text, c.pattern, c.start, c.ignoreCase), c.expected)
        << "text '" << c.text << "' pattern '" << c.pattern << "' start " << c.start;
}

struct BetweenCase {
  std::string text, startMarker, endMarker, expected;
};

TEST(TextBetween, CutsBetweenTheStartMarkerAndTheNextEndMarker) {
  const std::vector<BetweenCase> cases = {
      {"a=[1]", "A=[", "]", "1"},                       // markers compare without case
      {"x] a=[1", "a=[", "]", ""},                      // an end marker only before the start gives nothing
      {"a=[1]", "b=[", "]", ""},                        // no start marker
      {"<b></b>", "<b>", "</B>", ""},                   // end directly after start
      {"<td>one</td><td>two</td>", "<TD>", "</td>", "one"},
      {"aXa", "a", "a", "X"},                            // the end is searched after the start marker
      {"<p>中文</p>", "<p>", "</p>", "中文"},
      {"\x81<p><p>x</p>", "<p>", "</p>", "x"},          // the first '<' is a second byte
      {"abc", "abc", "c", ""},                           // nothing left after the start marker
  };
  for (const auto& c : cases)
    EXPECT_EQ(textBetween(c.text, c.startMarker, c.endMarker), c.expected) << "text '" << c.text << "'";
}

struct SplitCase {
  std::string text, delimiter;
  std::vector<std::string> expected;
};

TEST(SplitText, KeepsInnerEmptyPiecesAndDropsTheTrailingOne) {
  const std::vector<SplitCase> cases = {
      {"x</li>y</li>", "</li>", {"x", "y"}},
      {"x</li>y</li>\r\n", "</li>", {"x", "y", "\r\n"}},
      {"whole", "</li>", {"whole"}},
      {"", "|", {}},
      {"|a||b", "|", {"", "a", "", "b"}},
      {"a|", "|", {"a"}},
      {"|", "|", {""}},
      {"a</LI>b", "</li>", {"a</LI>b"}},                // exact bytes, case counts
      {"\x81|a|b", "|", {"\x81|a", "b"}},               // '|' as a second byte is no delimiter
      {"abc", "", {"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitText(c.text, c.delimiter), c.expected) << "text '" << c.text << "'";
}

struct ReplaceCase {
  std::string text, pattern, replacement;
  bool caseSensitive;
  std::string expected;
};

TEST(ReplaceAll, ReplacesEveryNonOverlappingOccurrence) {
  const std::vector<ReplaceCase> cases = {
      {"a b c", " ", "", false, "abc"},
      {"aaa", "aa", "b", false, "ba"},                   // no overlap
      {"Tag tag TAG", "tag", "x", false, "x x x"},
      {"Tag tag TAG", "tag", "x", true, "Tag x TAG"},
      {"abc", "", "x", false, "abc"},
      {"\x81\x40@", "@", "#", false, "\x81\x40#"},       // a second byte is never replaced
      {"中中", "中", "国", false, "国国"},
      {"x\xC4", "y", "", false, "x\xC4"},                // a lone lead byte at the end is kept
  };
  for (const auto& c : cases)
    EXPECT_EQ(replaceAll(c.text, c.pattern, c.replacement, c.caseSensitive), c.expected) << "text '" << c.text << "'";
}

TEST(LeftBytes, CutsBytesEvenInsideACharacter) {
  EXPECT_EQ(leftBytes("abcdef", 3), "abc");
  EXPECT_EQ(leftBytes("abc", 10), "abc");
  EXPECT_EQ(leftBytes("abc", 0), "");
  EXPECT_EQ(leftBytes("abc", -5), "");
  EXPECT_EQ(leftBytes("中文", 3), "中\xCE");
}

TEST(HtmlToText, DecodesThreeEntitiesThenDropsTagsAndNamedEntities) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a &lt;b&gt; &amp; c", "a   c"},
      {"<p>Hello <b>world</b></p>", "Hello world"},
      {"say &quot;hi&quot;", "say \"hi\""},
      {"1 &lt; 2", "1 < 2"},                            // no closing '>' after it: kept
      {"&#36;&nbsp;&copy;&ab;&abcdef;", "&#36;&ab;&abcdef;"},
      {"&a|b;x", "x"},                                   // '|' counts as a letter
      {"<unterminated", "<unterminated"},
      {"a<b>c<d", "ac<d"},
      {"<p>中文</p>", "中文"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(htmlToText(input), expected) << "input '" << input << "'";
}

TEST(HtmlToText, SurvivesAHugeUnterminatedTag) {
  std::string input = "<" + std::string(4'000'000, 'x');
  EXPECT_EQ(htmlToText(input), input);
  EXPECT_EQ(htmlToText(input + ">tail"), "tail");
}

TEST(TextToInteger, ReadsLeadingDecimalDigits) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"15abc", 15},      {"", 0},           {"abc", 0},           {"  42", 42},
      {"\t-7", -7},       {"+8", 8},         {"- 8", 0},           {"007", 7},
      {"2147483647", 2147483647},            {"-2147483648", INT32_MIN},
      {"99999999999", INT32_MAX},            {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(textToInteger(text), expected) << "text '" << text << "'";
}

TEST(IntegerToText, WritesDecimalDigits) {
  EXPECT_EQ(integerToText(0), "0");
  EXPECT_EQ(integerToText(-15), "-15");
  EXPECT_EQ(integerToText(1234567890123), "1234567890123");
}

TEST(SecondsSince1970, CountsWallClockSecondsBothWays) {
  const std::vector<std::pair<WallTime, std::int64_t>> cases = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1970, 1, 2, 0, 0, 0}, 86400},
      {{2000, 3, 1, 12, 30, 15}, 951913815},
      {{1969, 12, 31, 23, 59, 59}, -1},
  };
  for (const auto& [time, seconds] : cases) {
    EXPECT_EQ(secondsSince1970(time), seconds);
    EXPECT_EQ(timeFromSeconds(seconds), time);
  }
}

// The local clock's seconds differ from a Unix timestamp by the zone's offset.
TEST(SecondsSince1970, NowCountsTheLocalClock) {
  const char* saved = std::getenv("TZ");
  std::string savedZone = saved ? saved : "";
  setenv("TZ", "CST-8", 1);
  tzset();
  std::int64_t offset = nowSeconds() - static_cast<std::int64_t>(std::time(nullptr));
  if (saved) setenv("TZ", savedZone.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_NEAR(static_cast<double>(offset), 8 * 3600.0, 2.0);
}

TEST(Utf8ToGbk, ConvertsAndMarksWhatCannotBeConverted) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fromUtf8(u8"中文abc"), "中文abc"},
      {"plain", "plain"},
      {"", ""},
      {"ab\0cd"s, "ab"},                                  // the text ends at its first zero byte
      {fromUtf8(u8"a😀b"), "a?b"},                        // GBK has no emoji
      {"a\xFF" "b", "a?b"},                               // not UTF-8 at all
      {"a\xE4\xB8", "a?"},                                // a character cut at the end
      {"\xE4\xB8" "a", "?a"},                             // a character cut in the middle
      {"\xC0\x80x", "??x"},                               // an overlong zero is not a zero
      {"\xED\xA0\x80", "???"},                            // an encoded surrogate
  };
  for (const auto& [utf8, gbk] : cases) EXPECT_EQ(utf8ToGbk(utf8), gbk) << "input '" << utf8 << "'";
}

TEST(GbkToUtf8, ConvertsBackAndMarksBrokenCharacters) {
  EXPECT_EQ(gbkToUtf8("中文abc"), fromUtf8(u8"中文abc"));
  EXPECT_EQ(gbkToUtf8(utf8ToGbk(fromUtf8(u8"游戏盒子"))), fromUtf8(u8"游戏盒子"));
  EXPECT_EQ(gbkToUtf8(leftBytes("中文", 3)), fromUtf8(u8"中?"));   // a half character at the end
  EXPECT_EQ(gbkToUtf8("\x81\x20z"), "? z");                       // a lead byte without its second byte
  EXPECT_EQ(gbkToUtf8("ab\0cd"s), "ab");
}

TEST(Utf8ToGbk, NeverCrashesOnArbitraryBytes) {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  for (std::size_t start = 0; start < bytes.size(); start += 7) {
    std::string gbk = utf8ToGbk(bytes.substr(start));
    EXPECT_EQ(gbk.find('\0'), std::string::npos);
    gbkToUtf8(bytes.substr(start));
  }
}

}  // namespace
}  // namespace gb
