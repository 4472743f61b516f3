// composeWindow: background, title band, border, separator, caption and
// client picture of a top-level window; a page window's plain background;
// the order of the control lists; the paint routine.
#include <gtest/gtest.h>

#include "painter_fixture.h"

namespace gb::test {
namespace {

// Composes whole windows from a look and a list of controls and compares single pixels of the
// result with the expected layer. A look is set up before the window is made, compose() then
// builds the background with its title band, border, separator and caption, and the controls go on
// top of it in the shown surface. Look and control colours carry red in the low byte while pixels
// are ARGB, so 0x0000FF given here is expected as opaque(0xFF0000) on the window.
constexpr Colour kRedColour = 0x0000FF;  // registry order: red in the low byte

using ComposeTest = PainterTest;

TEST_F(ComposeTest, DefaultLookOfATopLevelWindow) {
  WindowLook look;
  look.titlePicture = solidPng(50, 10, kWhite);
  makeWindow(400, 300, "游戏盒子", kWindowTopLevel, look);
  compose();
  EXPECT_EQ(pixel(200, 150), kShownBackground);
  EXPECT_EQ(pixel(200, 40), kWhite) << "title picture stretched over the title band";
  EXPECT_EQ(pixel(399, 79), kShownBorder) << "border over the title picture";
  for (auto [x, y] : {std::pair{0, 150}, {399, 150}, {200, 299}, {200, 0}, {0, 0}, {399, 299}})
    EXPECT_EQ(pixel(x, y), kShownBorder) << x << "," << y;
  // The title band takes rows 0 to 79 and the separator is row 80, between the border columns 0
  // and 399. The client area therefore starts at row 81, where the next check begins.
  EXPECT_EQ(notNear({1, 80, 398, 1}, kShownBorder, 0), 0) << "separator line below the title band";
  EXPECT_EQ(notNear({1, 81, 398, 218}, kShownBackground, 0), 0) << "nothing else below it";
  EXPECT_GT(dark({6, 5, 60, 16}), 10) << "caption drawn from (6, 5)";
  EXPECT_EQ(dark({80, 1, 200, 78}), 0) << "caption is short";
}

TEST_F(ComposeTest, TitleButtonsSitAtTheTopRightCorner) {
  makeWindow(500, 300);
  compose();
  // The three boxes are packed against the right edge: 405 + 28 = 433, 433 + 28 = 461 and 461 + 39
  // = 500, the window's width. Their top lies one row above the window.
  EXPECT_EQ(window().titleButton(kMinimizeButton).box, (Box{405, -1, 28, 20}));
  EXPECT_EQ(window().titleButton(kMaximizeButton).box, (Box{433, -1, 28, 20}));
  EXPECT_EQ(window().titleButton(kCloseButton).box, (Box{461, -1, 39, 20}));
}

TEST_F(ComposeTest, LookFlagsLeaveOutTheirParts) {
  struct Case {
    const char* name;
    void (*set)(WindowLook&);
    bool fills, titlePicture, border, separator, caption;
  };
  // The flags are not independent: hiding the title picture or the border takes the separator away
  // too, while hiding the fills leaves the picture, border, separator and caption in place.
  const Case cases[] = {
      {"defaults", [](WindowLook&) {}, true, true, true, true, true},
      {"no fills", [](WindowLook& l) { l.fillsHidden = 1; }, false, true, true, true, true},
      {"no title picture", [](WindowLook& l) { l.titlePictureHidden = 1; }, true, false, true, false, true},
      {"no border", [](WindowLook& l) { l.borderHidden = 1; }, true, true, false, false, true},
      {"no separator", [](WindowLook& l) { l.separatorHidden = 1; }, true, true, true, false, true},
      {"no caption", [](WindowLook& l) { l.captionHidden = 1; }, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowLook look;
    look.titlePicture = solidPng(8, 8, kWhite);
    look.titleColour = kRedColour;
    // Applied after the common values, so a case differs from the defaults by its one flag.
    c.set(look);
    makeWindow(300, 200, "Caption", kWindowTopLevel, look);
    compose();
    EXPECT_EQ(pixel(150, 150), c.fills ? kShownBackground : opaque(0));
    // The picture covers the title fill, so the fill's red shows when the picture is hidden.
    // Without fills the client area stays opaque black, yet the band is still white from the
    // picture, which also keeps the caption check below meaningful.
    std::uint32_t titleBand = c.titlePicture ? kWhite : (c.fills ? opaque(0xFF0000) : opaque(0));
    EXPECT_EQ(pixel(150, 40), titleBand);
    EXPECT_EQ(pixel(0, 150), c.border ? kShownBorder : pixel(150, 150));
    EXPECT_EQ(pixel(150, 80), c.separator ? kShownBorder : pixel(150, 150));
    EXPECT_EQ(dark({6, 5, 50, 16}) > 10, c.caption);
  }
}

TEST_F(ComposeTest, ClientPictureCoversTheBorderBelowTheTitleBand) {
  WindowLook look;
  // The client picture is painted after the border and starts at row 81, so it covers the side and
  // bottom border there but neither the separator at row 80 nor the top border. JPEG is lossy,
  // hence the tolerance of 6.
  look.clientPicture = solidJpeg(20, 20, 0x3060C0);
  makeWindow(300, 200, "", kWindowTopLevel, look);
  compose();
  for (auto [x, y] : {std::pair{0, 81}, {299, 120}, {150, 199}, {150, 81}})
    EXPECT_TRUE(near(pixel(x, y), opaque(0x3060C0), 6)) << x << "," << y;
  EXPECT_EQ(pixel(150, 80), kShownBorder) << "separator stays";
  EXPECT_EQ(pixel(150, 0), kShownBorder) << "top border stays";
}

TEST_F(ComposeTest, PageWindowShowsOnlyItsBackground) {
  WindowLook look;
  look.backgroundColour = 0x00FF00;
  // A caption is passed on purpose: a page window draws neither it nor a border, so the whole area
  // must be the background colour exactly.
  makeWindow(200, 120, "Page", kWindowPage, look);
  compose();
  EXPECT_EQ(notNear({0, 0, 200, 120}, opaque(0x00FF00), 0), 0);
}

TEST_F(ComposeTest, ClosedWindowIsNotDrawn) {
  makeWindow(100, 100);
  // The surface is filled with a marker colour first. Composing a closed window must leave these
  // pixels alone and must not create any drawing surfaces in its record.
  paintSurface({0, 0, 100, 100}, opaque(0x123456));
  window().sizeState = kSizeClosed;
  compose();
  EXPECT_EQ(notNear({0, 0, 100, 100}, opaque(0x123456), 0), 0);
  EXPECT_TRUE(window().draw.empty());
}

TEST_F(ComposeTest, LongCaptionRunsOffTheRightEdge) {
  WindowLook look;
  look.titlePicture = solidPng(8, 8, kWhite);
  makeWindow(120, 100, "一个很长很长很长很长很长的标题", kWindowTopLevel, look);
  compose();
  // Columns 100 to 118 end just before the border at 119, so dark pixels here belong to the
  // caption. The second check covers rows 24 to 78, where a wrapped line would land.
  EXPECT_GT(dark({100, 5, 19, 14}), 0);
  EXPECT_EQ(dark({1, 24, 118, 55}), 0) << "nothing wraps to a second line";
}

TEST_F(ComposeTest, ControlsLieInListOrderOverTheBackground) {
  WindowLook look;
  look.titleHeight = 20;
  makeWindow(300, 200, "", kWindowTopLevel, look);
  ButtonOptions button;
  button.images.normal = solidPng(4, 4, opaque(0x0000FF));
  button.images.borderHidden = 1;
  SkinManager::addButton(hwnd, {20, 40, 100, 60}, "", button);
  LabelOptions label;
  label.background = kRedColour;
  SkinManager::addLabel(hwnd, {60, 60, 100, 60}, "", label);
  SkinManager::addTile(hwnd, {100, 80, 100, 60}, "", "", "", "");
  compose();
  EXPECT_EQ(pixel(30, 50), opaque(0x0000FF)) << "button";
  // The point (70, 70) lies in both the button and the label but outside the tile. The expected
  // colour blends the label's red with the window background, not with the button's blue
  // underneath.
  EXPECT_TRUE(near(pixel(70, 70), mixed(opaque(0xFF0000), 250, kShownBackground), 1)) << "label over the button";
  EXPECT_TRUE(near(pixel(150, 110), mixed(kWhite, 250, kShownBackground), 1)) << "tile over the label";
}

TEST_F(ComposeTest, BackgroundKeepsNoControlAndGoesToThePaintRoutine) {
  makeWindow(200, 150);
  int calls = 0;
  cairo_surface_t* given = nullptr;
  // The routine receives the surface the record itself keeps, not a copy, as the pointer
  // comparison below shows. It runs once per composition: adding the label does not trigger it,
  // and a second compose brings the count to 2.
  window().events.onPaint = [&](int index, cairo_surface_t* background) {
    ++calls;
    EXPECT_EQ(index, windowIndex);
    given = background;
  };
  LabelOptions label;
  label.background = 0;
  SkinManager::addLabel(hwnd, {20, 100, 50, 30}, "", label);
  compose();
  EXPECT_EQ(calls, 1);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given, window().draw.background.get());
  // The point (30, 110) lies inside the black label. It must be missing from the background but
  // present on the window, since controls drawn into the background would survive there after they
  // change.
  EXPECT_EQ(pixelAt(given, 30, 110), kShownBackground) << "the background holds no control";
  EXPECT_NE(pixel(30, 110), kShownBackground);
  compose();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(window().draw.background.use_count(), 1) << "nothing else keeps the background";
}

TEST_F(ComposeTest, WholeWindowIsPresented) {
  makeWindow(200, 150);
  // Forgets what was presented while the window was being made, so that front() is the first
  // present of the composition below.
  headless->clearRecords();
  compose();
  auto presented = headless->presented();
  ASSERT_FALSE(presented.empty());
  EXPECT_EQ(presented.front().area, (platform::Rect{0, 0, 200, 150}));
}

TEST(ArgbFromColourTest, SwapsRedAndBlueAndSetsTheAlpha) {
  EXPECT_EQ(SkinPainter::argbFromColour(0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(SkinPainter::argbFromColour(0xECECEC, 250), 0xFAECECECu);
  // The alpha is cut to its low byte, so 0x1FF counts as 0xFF and does not spill into other bits.
  // An alpha of 0 in the next check keeps the colour bytes as they are, so the result is not
  // premultiplied.
  EXPECT_EQ(SkinPainter::argbFromColour(rgb(1, 2, 3), 0x1FF), 0xFF010203u) << "only the low byte of the alpha";
  EXPECT_EQ(SkinPainter::argbFromColour(0x606060, 0), 0x00606060u);
}

TEST_F(ComposeTest, WindowTextIsTheCaption) {
  makeWindow(100, 100, "标题");
  EXPECT_EQ(SkinPainter::windowText(hwnd), "标题");
  // An empty caption and the handle 0 both give an empty string, so a caller cannot tell the two
  // apart from the text.
  platform::backend().setCaption(hwnd, "");
  EXPECT_EQ(SkinPainter::windowText(hwnd), "");
  EXPECT_EQ(SkinPainter::windowText(0), "");
}

}  // namespace
}  // namespace gb::test
