// The style sheet of the GTK edit widgets.
#include "platform/gtk/edit_style.h"

#include <gtest/gtest.h>

namespace gb::platform {
namespace {

// Colours come in as 0x00BBGGRR, so the bytes swap ends: 0x123456 has red 56, green 34 and blue
// 12, and is written #563412.
TEST(EditStyle, ColoursAreWrittenRedGreenBlue) {
  EXPECT_EQ(cssColour(0), "#000000");
  EXPECT_EQ(cssColour(0x0000FF), "#FF0000");
  EXPECT_EQ(cssColour(0xECEFEF), "#EFEFEC");
  EXPECT_EQ(cssColour(0x123456), "#563412");
}

TEST(EditStyle, FaceNamesCannotBreakOutOfTheirString) {
  EXPECT_EQ(cssString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  // A newline becomes the CSS escape \A plus a space. The space ends the escape, so a hex digit
  // next in the name is not read as part of it.
  EXPECT_EQ(cssString("x\ny"), "\"x\\A y\"");
}

TEST(EditStyle, SheetCarriesFontAndColours) {
  EditLook look;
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
  // "color: " also occurs inside "background-color: ", so the two colours must differ for this
  // search to prove anything about the text colour.
  EXPECT_NE(css.find("color: #FF0000"), std::string::npos);
  EXPECT_NE(css.find("background-color: #0000FF"), std::string::npos);
}

}  // namespace
}  // namespace gb::platform
