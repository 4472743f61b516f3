// The GTK backend's helpers that need no display: GBK offsets, the double-
// click counter and the edit style sheet.
#include <gtest/gtest.h>

#include "platform/gtk/click_counter.h"
#include "platform/gtk/edit_style.h"
#include "platform/gtk/gbk_offsets.h"

namespace gb::platform {
namespace {

// "中文ab" in GBK: two two-byte characters, then two ASCII letters.
const std::string kMixed = "\xD6\xD0\xCE\xC4" "ab";

// The characters start at bytes 0, 2, 4 and 5. An offset in the middle of a pair counts as the
// character it belongs to, so 1 gives 0 and 3 gives 1. Offsets outside the text are clamped: 99
// gives 4 and -1 gives 0.
TEST(GbkOffsets, ByteOffsetsBecomeCharacterIndices) {
  struct Case {
    int byteOffset, charIndex;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {99, 4}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(gbkCharIndex(kMixed, c.byteOffset), c.charIndex) << c.byteOffset;
}

// The way back lands on the start of a character: index 3 lies past two pairs and one letter, 2 +
// 2 + 1 = 5. An index past the end gives the length, 6.
TEST(GbkOffsets, CharacterIndicesBecomeByteOffsets) {
  struct Case {
    int charIndex, byteOffset;
  } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {9, 6}};
  for (const Case& c : cases) EXPECT_EQ(gbkByteOffset(kMixed, c.charIndex), c.byteOffset) << c.charIndex;
}

// A lead byte with no partner counts as one character, so neither direction steps past the end of
// the text.
TEST(GbkOffsets, ALeadByteAtTheEndStandsAlone) {
  const std::string cut = "a\xD6";
  EXPECT_EQ(gbkCharIndex(cut, 2), 2);
  EXPECT_EQ(gbkByteOffset(cut, 2), 2);
}

TEST(ClickCounter, SecondPressCloseInTimeAndPlaceIsADoubleClick) {
  ClickCounter clicks(400, 5);
  EXPECT_EQ(clicks.press(1, 1000, 10, 10), ClickCounter::Press::Single);
  // 300 ms later and 4 pixels off on each axis, within the limits of 400 and 5 given to the
  // counter.
  EXPECT_EQ(clicks.press(1, 1300, 14, 6), ClickCounter::Press::Double);
  // A third quick press starts a new pair.
  EXPECT_EQ(clicks.press(1, 1400, 14, 6), ClickCounter::Press::Single);
  EXPECT_EQ(clicks.press(1, 1500, 14, 6), ClickCounter::Press::Double);
}

// Each case breaks one limit and keeps the others: 401 ms, 6 pixels across, 6 pixels up, another
// window. A fresh counter per case keeps earlier presses out of the result.
TEST(ClickCounter, TooLateTooFarOrAnotherWindowIsASinglePress) {
  struct Case {
    std::uintptr_t window;
    std::uint32_t time;
    int x, y;
  } cases[] = {{1, 1401, 10, 10}, {1, 1100, 16, 10}, {1, 1100, 10, 4}, {2, 1100, 10, 10}};
  for (const Case& c : cases) {
    ClickCounter clicks(400, 5);
    clicks.press(1, 1000, 10, 10);
    EXPECT_EQ(clicks.press(c.window, c.time, c.x, c.y), ClickCounter::Press::Single) << c.time << " " << c.x;
  }
}

// The 32-bit time stamp wraps between the presses. Unsigned subtraction still gives the true gap:
// 0x10 - 0xFFFFFF00 is 0x110, or 272 ms, under the limit of 400.
TEST(ClickCounter, TimeStampWrapStillPairs) {
  ClickCounter clicks(400, 5);
  clicks.press(1, 0xFFFFFF00u, 0, 0);
  EXPECT_EQ(clicks.press(1, 0x10, 0, 0), ClickCounter::Press::Double);
}

TEST(EditStyle, ColoursAreWrittenRedGreenBlue) {
  EXPECT_EQ(cssColour(0), "#000000");
  EXPECT_EQ(cssColour(0x0000FF), "#FF0000");
  // The low byte is red, so EC, the high byte, is the blue part and moves to the end.
  EXPECT_EQ(cssColour(0xECEFEF), "#EFEFEC");
  EXPECT_EQ(cssColour(0x123456), "#563412");
}

TEST(EditStyle, FaceNamesCannotBreakOutOfTheirString) {
  EXPECT_EQ(cssString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(cssString("x\ny"), "\"x\\A y\"");
}

TEST(EditStyle, SheetCarriesFontAndColours) {
  EditLook look;
  // The semicolon and braces would end the rule if they stood outside quotes. They must come out
  // inside the quoted name, with the fallback font after it.
  look.faceUtf8 = "Face; } * { color: red";
  look.size = 14;
  look.bold = true;
  look.underline = true;
  look.strikeOut = true;
  look.textColour = 0x0000FF;
  look.backgroundColour = 0xFF0000;
  std::string css = editCss(look);
  EXPECT_NE(css.find("font-family: \"Face; } * { color: red\", \"WenQuanYi Zen Hei\""), std::string::npos) << css;
  EXPECT_NE(css.find("font-size: 14px"), std::string::npos);
  EXPECT_NE(css.find("font-weight: bold"), std::string::npos);
  EXPECT_NE(css.find("text-decoration-line: underline line-through"), std::string::npos);
  EXPECT_NE(css.find("color: #FF0000"), std::string::npos);
  EXPECT_NE(css.find("background-color: #0000FF"), std::string::npos);
}

}  // namespace
}  // namespace gb::platform
