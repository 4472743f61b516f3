// The copy-free cutting under the parsers: the same pieces as splitText,
// searches only at character boundaries, fields bounded by a repeated start
// marker, and the inlined replace matching replaceAll.
#include "catalogue/marker_cut.h"

#include <gtest/gtest.h>

#include "base/gbk_text.h"

namespace gb {
namespace {

using Cut = std::optional<std::string_view>;

TEST(MarkerCut, FindsOnlyAtCharacterBoundaries) {
  // "\xB1]" is one character; ']' alone only after it. Long ASCII runs on
  // both sides take the word-at-a-time path.
  std::string padding(37, 'a');
  std::string text = padding + "\xB1]" + padding + "]" + padding;
  EXPECT_EQ(cut::find(text, "]"), padding.size() * 2 + 2);
  EXPECT_EQ(cut::find("\xB1]]", "]"), 2u);
  EXPECT_EQ(cut::find("\xB1]", "]"), std::string_view::npos);
  EXPECT_EQ(cut::find("\x81\x81<", "<"), 2u);
  EXPECT_EQ(cut::find("\x81\x81\x81<", "<"), std::string_view::npos);
  EXPECT_EQ(cut::find("\x81<\x81<", "<"), std::string_view::npos);
  EXPECT_EQ(cut::find("abc", ""), std::string_view::npos);
  EXPECT_EQ(cut::find("ab", "abc"), std::string_view::npos);
  for (std::size_t from = 0; from <= text.size(); ++from) {
    std::size_t found = cut::find(text, "a]", from);
    int expected = findText(text, "a]", static_cast<int>(from) + 1);
    // findText walks from any start; compare only from real boundaries.
    if (from <= padding.size() || from >= padding.size() + 2) {
      EXPECT_EQ(found == std::string_view::npos ? -1 : static_cast<int>(found) + 1, expected) << from;
    }
  }
}

TEST(MarkerCut, PiecesAreThoseOfSplitText) {
  for (const char* text : {"x</li>y</li>", "x</li>y</li>\n", "</li>", "</li></li>a", "", "plain"}) {
    std::vector<std::string> expected = splitText(text, "</li>");
    std::vector<std::string_view> got = cut::pieces(text, "</li>");
    ASSERT_EQ(got.size(), expected.size()) << text;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << text;
  }
  EXPECT_EQ(cut::items("a</li>b</li>", "</li>").size(), 2u);
  EXPECT_EQ(cut::items("a</li>b</li>\n", "</li>").size(), 2u);
  EXPECT_EQ(cut::items("a</li>b", "</li>").size(), 1u);
}

TEST(MarkerCut, FieldsAndBlocks) {
  struct Case {
    const char* text;
    Cut field;
    Cut block;
  } cases[] = {
      {"<s>v</e>", "v", "v"},
      {"<s></e>", "", ""},
      {"<s>v", std::nullopt, "v"},                  // no end: the block runs on
      {"<s>", std::nullopt, std::nullopt},          // nothing after the start
      {"v</e>", std::nullopt, std::nullopt},        // no start
      {"<s>a<s>b</e>", std::nullopt, "a"},          // the piece ends at the second start
      {"<s>a</e<s>b</e>", std::nullopt, "a</e"},    // an end cut by the next start
      {"<s>a</e>b<s>c</e>", "a", "a"},
      {"</e><s>x</e>", "x", "x"},
      {"<s><s>x</e>", std::nullopt, std::nullopt},  // an empty second piece has no first piece
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cut::field(c.text, "<s>", "</e>"), c.field) << c.text;
    EXPECT_EQ(cut::block(c.text, "<s>", "</e>"), c.block) << c.text;
  }
}

TEST(MarkerCut, ReplacedMatchesReplaceAll) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
  } cases[] = {
      {"http://p/img/1175_75_ROUND.jpg", "_round", ""},
      {"http://p/img/1175_75.jpg", "75", "300"},
      {"a/IMG/b_300.JPG", "_300.jpg", ".swf"},
      {"aaaa", "aa", "b"},
      {"\xB7\x35\x37\x35", "75", "300"},  // "75" across a character's second byte
      {"x\xB7", "\xB7", "y"},             // a lead byte at the very end
      {"\xB0\x61", "\xB0\x41", "z"},      // a second byte 'A' is no letter to fold
      {"x\xB0\x41Y", "X\xB0\x41y", "z"},  // the letters around it fold
      {"A\xB0\x41" "b", "a\xB0\x41" "B", "z"},
      {"", "a", "b"},
      {"abc", "", "z"},
  };
  for (const Case& c : cases) {
    for (bool caseSensitive : {false, true}) {
      EXPECT_EQ(cut::replaced(c.text, c.pattern, c.replacement, caseSensitive),
                replaceAll(c.text, c.pattern, c.replacement, caseSensitive))
          << c.text << " " << c.pattern;
    }
  }
}

}  // namespace
}  // namespace gb
