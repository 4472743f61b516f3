// The control frame (background copy, cut at the box, constant-alpha blend)
// and the painters of labels, buttons, pictures, edit boxes, title buttons
// and frame rectangles.
#include <gtest/gtest.h>

#include "draw/font.h"
#include "painter_fixture.h"

namespace gb::test {
namespace {

// The border as controls draw it: the window's border colour at alpha 155.
const std::uint32_t kControlBorder = mixed(kShownBorder, kDefaultBorderAlpha, kShownBackground);

// A background of 0 is a real colour here: labelOn(0) gives a black label, while a label added
// without options shows the bare window background.
LabelOptions labelOn(Colour background) {
  LabelOptions options;
  options.background = background;
  return options;
}

class ControlPainterTest : public PainterTest {
 protected:
  // A page window: its background is one plain colour under every control.
  void SetUp() override {
    // The base set-up has to run first, because makeWindow needs the backend. Tests that call
    // makeWindow again move hwnd and windowIndex to the new window, so the helpers below then act
    // on that one.
    PainterTest::SetUp();
    makeWindow(400, 300, "", kWindowPage);
  }
  // Takes the same one-based index as the painters, so label(1) is element 0 of the list.
  Label& label(int i = 1) { return window().controls.labels.at(i - 1); }
  Button& button(int i = 1) { return window().controls.buttons.at(i - 1); }
};

// --- Labels ------------------------------------------------------------------

TEST_F(ControlPainterTest, BlackLabelBackgroundReachesEveryEdge) {
  LabelOptions options;
  options.background = 0;
  SkinManager::addLabel(hwnd, {50, 60, 40, 20}, "", options);
  compose();
  std::uint32_t black = mixed(opaque(0), kDefaultFillAlpha, kShownBackground);
  // The label covers x 50 to 89 and y 60 to 79. A tolerance of 1 allows for rounding in the blend.
  // The four strips that follow lie one pixel outside, corners included, and allow no difference,
  // so even a faint antialiased edge would fail.
  EXPECT_EQ(notNear({50, 60, 40, 20}, black, 1), 0);
  EXPECT_EQ(notNear({49, 59, 42, 1}, kShownBackground, 0), 0) << "row above";
  EXPECT_EQ(notNear({49, 80, 42, 1}, kShownBackground, 0), 0) << "row below";
  EXPECT_EQ(notNear({49, 60, 1, 20}, kShownBackground, 0), 0) << "column left";
  EXPECT_EQ(notNear({90, 60, 1, 20}, kShownBackground, 0), 0) << "column right";
}

TEST_F(ControlPainterTest, PlainLabelShowsExactlyTheBackground) {
  SkinManager::addLabel(hwnd, {50, 60, 40, 20}, "");
  compose();
  // Red stands in for stale pixels. A label without a fill must still copy the stored background
  // over its whole box, or the red would show through.
  paintSurface({50, 60, 40, 20}, kRed);
  SkinPainter::paintLabel(windowIndex, 1);
  EXPECT_EQ(notNear({50, 60, 40, 20}, kShownBackground, 0), 0);
}

TEST_F(ControlPainterTest, LabelBorderAndCaptionPlaces) {
  struct Case {
    const char* name;
    int border, centred;
    int firstColumn;  // where the caption may start, relative to the label
  };
  // In the centred case the caption starts at column 41, nine pixels left of the middle of the
  // 100-pixel label. A border pushes an uncentred caption one pixel to the right.
  for (Case c : {Case{"centred", 0, 1, 41}, Case{"bordered", 1, 0, 1}, Case{"plain", 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    makeWindow(200, 100, "", kWindowPage);
    LabelOptions options;
    options.bordered = c.border;
    options.centred = c.centred;
    options.style.colourNormal = 0x000001;  // nearly black, so every glyph pixel is dark
    SkinManager::addLabel(hwnd, {20, 20, 100, 30}, "ABC", options);
    compose();
    // Caption at y = 15 - 6 = 9 inside the label.
    EXPECT_EQ(dark({20 + (c.border ? 1 : 0), 20, c.firstColumn - (c.border ? 1 : 0), 30}), 0);
    // Window row 29 is the label's top, 20, plus the caption's 9. Requiring some dark pixels here
    // keeps the two emptiness checks from passing on a label with no caption at all.
    EXPECT_GT(dark({20 + c.firstColumn, 29, 25, 14}), 10);
    // In the bordered case this strip includes the top border. The check still holds because the
    // border's brightest channel is above the limit of 128 that dark() uses.
    EXPECT_EQ(dark({20, 20, 100, 9}), 0) << "nothing above the caption line";
    // Columns 20 and 119 are the first and last of the label (20 + 100 - 1). Row 35 is well away
    // from the corners, so these pixels show the side borders alone.
    EXPECT_EQ(pixel(20, 35), c.border ? kControlBorder : kShownBackground);
    EXPECT_EQ(pixel(119, 35), c.border ? kControlBorder : kShownBackground);
  }
}

TEST_F(ControlPainterTest, CaptionHasAWhiteHalo) {
  makeWindow(100, 60, "", kWindowPage);
  LabelOptions options;
  // The grey fill is what makes the count meaningful. The bare window background has channels of
  // 236 and 239, all within 40 of white, so without a fill the empty area would be counted as
  // halo.
  options.background = 0x808080;
  options.style.size = 24;
  options.style.fontStyle = draw::FontStyleBits::bold;
  SkinManager::addLabel(hwnd, {0, 0, 100, 60}, "HEL", options);
  compose();
  int whites = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) whites += near(pixel(x, y), kWhite, 40);
  EXPECT_GT(whites, 20);
}

TEST_F(ControlPainterTest, LabelCaptionLongerThanTheLabelIsCutAtItsEdge) {
  LabelOptions options;
  options.background = 0xFFFFFF;
  SkinManager::addLabel(hwnd, {20, 20, 60, 20}, "一段比标签宽得多的说明文字", options);
  compose();
  // The label ends at x = 79. Ink in its last ten columns proves that the caption really reaches
  // the edge; a short caption would pass the next check without being cut.
  EXPECT_GT(dark({70, 20, 10, 20}), 0);
  EXPECT_EQ(notNear({80, 15, 100, 30}, kShownBackground, 0), 0);
}

// --- Buttons -----------------------------------------------------------------

TEST_F(ControlPainterTest, ButtonShowsThePictureOfItsState) {
  ButtonOptions options;
  // The pictures are given in the order normal, hover, pressed, disabled. The final 1 hides the
  // border, so the loop can compare the whole box, edges included, with no tolerance.
  options.images = {solidPng(4, 4, kRed), solidPng(4, 4, kGreen), solidPng(4, 4, kBlue), solidPng(4, 4, kWhite), 1};
  SkinManager::addButton(hwnd, {10, 10, 79, 30}, "", options);
  compose();
  for (auto [state, colour] : {std::pair{kStateNormal, kRed}, {kStateHover, kGreen}, {kStatePressed, kBlue},
                               {kStateDisabled, kWhite}}) {
    // The state is written straight into the registered button and then painted alone, so no new
    // composition is needed to see the change.
    button().state = state;
    SkinPainter::paintButton(windowIndex, 1);
    EXPECT_EQ(notNear({10, 10, 79, 30}, colour, 0), 0) << state;
  }
}

TEST_F(ControlPainterTest, BuiltInButtonFacesDifferByState) {
  SkinManager::addButton(hwnd, {10, 10, 79, 30}, "");
  compose();
  // Returns the sum of the three colour channels near the middle of the button. The empty caption
  // matters, as a glyph at (50, 25) would be measured instead of the face. The lambda leaves the
  // button in the state it was given.
  auto brightness = [&](int state) {
    button().state = state;
    SkinPainter::paintButton(windowIndex, 1);
    std::uint32_t p = pixel(50, 25);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  };
  std::uint32_t normal = brightness(kStateNormal);
  EXPECT_GT(brightness(kStateHover), normal) << "hover is lighter";
  EXPECT_LT(brightness(kStatePressed), normal) << "pressed is darker";
  button().state = kStateDisabled;
  SkinPainter::paintButton(windowIndex, 1);
  // The inner box is compared with its own middle pixel. A single-colour face would give 0, so a
  // positive count means the face has a pattern. The outermost pixel is left out so that the
  // border can't supply the difference.
  EXPECT_GT(notNear({11, 11, 77, 28}, pixel(50, 25), 10), 0) << "the banner, not a plain face";
}

TEST_F(ControlPainterTest, ButtonBorderUnlessTheImageSetSaysNone) {
  ButtonOptions options;
  options.images.normal = solidPng(4, 4, kWhite);
  SkinManager::addButton(hwnd, {10, 10, 79, 30}, "", options);
  // Changed only after the first button has been added, so the two buttons differ in this setting
  // alone.
  options.images.borderHidden = 1;
  SkinManager::addButton(hwnd, {110, 10, 79, 30}, "", options);
  compose();
  std::uint32_t border = mixed(kShownBorder, kDefaultBorderAlpha, kWhite);
  // The border is blended over the white picture and not over the window background, so the
  // picture has to be drawn first. Column 88 is the last of the button (10 + 79 - 1), and white at
  // (11, 11) shows that the border is one pixel wide.
  EXPECT_EQ(notNear({10, 10, 79, 1}, border, 1), 0);
  EXPECT_EQ(notNear({88, 10, 1, 30}, border, 1), 0);
  EXPECT_EQ(pixel(11, 11), kWhite);
  EXPECT_EQ(notNear({110, 10, 79, 30}, kWhite, 0), 0);
}

TEST_F(ControlPainterTest, ButtonCaptionColourOfEachState) {
  // A large bold caption on a white face; the state's default colours.
  struct Case {
    int state;
    std::uint32_t colour;
  };
  // The pressed state is left out because its light caption would barely show on white; the next
  // test checks it on black. The normal and disabled states expect the same colour.
  for (Case c : {Case{kStateNormal, shown(kDefaultTextColour)}, Case{kStateHover, opaque(0x800000)},
                 Case{kStateDisabled, shown(kDefaultTextColour)}}) {
    makeWindow(200, 100, "", kWindowPage);
    ButtonOptions options;
    options.images = {solidPng(4, 4, kWhite), solidPng(4, 4, kWhite), solidPng(4, 4, kWhite), solidPng(4, 4, kWhite), 1};
    options.style.size = 24;
    options.style.fontStyle = draw::FontStyleBits::bold;
    options.state = c.state;
    SkinManager::addButton(hwnd, {10, 10, 120, 60}, "HH", options);
    compose();
    // Only pixels fully covered by a glyph reach this blend. Antialiased edges fall between it and
    // white, which is why the test asks for more than 20 matches and not an exact number. The
    // large bold letters provide enough solid pixels.
    std::uint32_t expected = mixed(c.colour, kDefaultTextAlpha, kWhite);
    int matching = 0;
    for (int y = 10; y < 70; ++y)
      for (int x = 10; x < 130; ++x) matching += near(pixel(x, y), expected, 3);
    EXPECT_GT(matching, 20) << "state " << c.state;
  }
}

TEST_F(ControlPainterTest, PressedCaptionIsLightGrey) {
  ButtonOptions options;
  // A black face is the opposite of the white one above, so the light caption stands out and its
  // blend with the face is easy to tell apart.
  options.images.pressed = solidPng(4, 4, opaque(0));
  options.images.borderHidden = 1;
  options.style.size = 24;
  options.style.fontStyle = draw::FontStyleBits::bold;
  options.state = kStatePressed;
  SkinManager::addButton(hwnd, {10, 10, 120, 60}, "HH", options);
  compose();
  int light = 0;
  std::uint32_t expected = mixed(opaque(0xECECEC), kDefaultTextAlpha, opaque(0));
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 130; ++x) light += near(pixel(x, y), expected, 3);
  EXPECT_GT(light, 20);
}

TEST_F(ControlPainterTest, ButtonCaptionPlaces) {
  struct Case {
    const char* name;
    int naturalSize;
    int dx;
    int firstColumn;  // relative to the button
  };
  // Two letters on a 79-pixel button: x = 39.5 - 6 - 1 = 32.5; y = 15 - 7 = 8.
  // Natural size with a 20-pixel picture: x = 23 whatever dx.
  for (Case c : {Case{"estimate", 0, 0, 32}, Case{"offset", 0, 10, 42}, Case{"natural", 1, 10, 23}}) {
    SCOPED_TRACE(c.name);
    makeWindow(200, 100, "", kWindowPage);
    ButtonOptions options;
    options.images.normal = solidPng(20, 12, kWhite);
    options.images.borderHidden = 1;
    options.naturalSize = c.naturalSize;
    options.style.offset = {c.dx, 0};
    options.style.colourNormal = 0x000001;
    SkinManager::addButton(hwnd, {10, 10, 79, 30}, "HI", options);
    compose();
    EXPECT_EQ(dark({10, 10, c.firstColumn, 30}), 0);
    // Row 18 is the button's top, 10, plus the caption's 8. The check above it proves that no ink
    // comes before the first column, and this one that the ink starts close to it.
    EXPECT_GT(dark({10 + c.firstColumn, 18, 20, 14}), 5);
    EXPECT_EQ(dark({10, 10, 79, 8}), 0) << "nothing above y = 8";
  }
}

TEST_F(ControlPainterTest, ButtonCaptionLongerThanTheButtonIsCut) {
  ButtonOptions options;
  options.images.normal = solidPng(4, 4, kWhite);
  SkinManager::addButton(hwnd, {10, 10, 79, 30}, "A caption far wider than any button", options);
  compose();
  // Covers x 70 to 87 and stops before the border in column 88, so the dark pixels can only come
  // from the caption.
  EXPECT_GT(dark({70, 10, 18, 30}), 0);
  EXPECT_EQ(notNear({89, 0, 100, 60}, kShownBackground, 0), 0);
  // The left side is checked too, since a centred caption wider than its button could spill out
  // both ways.
  EXPECT_EQ(notNear({0, 0, 10, 60}, kShownBackground, 0), 0);
}

// --- Pictures ----------------------------------------------------------------

TEST_F(ControlPainterTest, FramedPictureLeavesAOnePixelRing) {
  PictureOptions framed;
  framed.framed = 1;
  // The small picture is stretched to the space it gets: 48 by 38 inside the frame, or the full 50
  // by 40 without one.
  SkinManager::addPicture(hwnd, {20, 20, 50, 40}, solidPng(10, 10, kRed), framed);
  SkinManager::addPicture(hwnd, {120, 20, 50, 40}, solidPng(10, 10, kRed));
  compose();
  EXPECT_EQ(notNear({21, 21, 48, 38}, kRed, 0), 0) << "picture inset by one pixel";
  // The ring must match the border blended over the window background. If the picture reached
  // under the frame, the blend would have red in it and fail.
  for (Box ring : {Box{20, 20, 50, 1}, Box{20, 59, 50, 1}, Box{20, 20, 1, 40}, Box{69, 20, 1, 40}})
    EXPECT_EQ(notNear(ring, kControlBorder, 1), 0) << ring.left << "," << ring.top;
  EXPECT_EQ(notNear({120, 20, 50, 40}, kRed, 0), 0) << "unframed: the whole box";
  EXPECT_EQ(notNear({119, 19, 52, 1}, kShownBackground, 0), 0);
}

TEST_F(ControlPainterTest, PictureBackgroundFill) {
  PictureOptions options;
  // Registry colours hold red in the low byte, so 0x0000FF is red, and the expected fill is mixed
  // from kRed.
  options.background = 0x0000FF;
  SkinManager::addPicture(hwnd, {20, 20, 50, 40}, "", options);
  options.framed = 1;
  SkinManager::addPicture(hwnd, {120, 20, 50, 40}, "", options);
  compose();
  std::uint32_t fill = mixed(kRed, kDefaultFillAlpha, kShownBackground);
  EXPECT_EQ(notNear({20, 20, 50, 40}, fill, 1), 0) << "unframed: every pixel";
  EXPECT_EQ(notNear({121, 21, 48, 38}, fill, 1), 0);
  // An exact match with the border over the bare background shows that the fill stops inside the
  // frame, as a picture does.
  EXPECT_EQ(pixel(120, 40), kControlBorder);
}

TEST_F(ControlPainterTest, UndecodablePicturesDrawNothingAndTheRestIsDrawn) {
  std::string png = solidPng(10, 10, kRed);
  PictureOptions framed;
  framed.framed = 1;
  // Half a PNG still starts with a valid signature and fails later, during decoding. The other two
  // cases are bytes that aren't a picture, and no bytes at all. In all three the frame is still
  // expected.
  SkinManager::addPicture(hwnd, {20, 20, 50, 40}, png.substr(0, png.size() / 2), framed);
  SkinManager::addPicture(hwnd, {120, 20, 50, 40}, "garbage", framed);
  SkinManager::addPicture(hwnd, {220, 20, 50, 40}, "", framed);
  SkinManager::addLabel(hwnd, {20, 100, 50, 20}, "", labelOn(0));
  compose();
  for (int left : {20, 120, 220}) {
    EXPECT_EQ(notNear({left + 1, 21, 48, 38}, kShownBackground, 0), 0) << left;
    EXPECT_EQ(pixel(left, 40), kControlBorder) << left;
  }
  EXPECT_NE(pixel(30, 110), kShownBackground) << "later controls are still painted";
}

// --- Edit boxes --------------------------------------------------------------

TEST_F(ControlPainterTest, EditBoxFrameFillAndSeparator) {
  EditOptions options;
  options.background = 0x00FF00;
  options.dropSeparator = 1;
  SkinManager::addEdit(hwnd, {20, 20, 100, 24}, "", options);
  EditOptions plain;
  plain.framed = false;
  SkinManager::addEdit(hwnd, {20, 100, 100, 24}, "", plain);
  compose();
  // The box covers x 20 to 118 and y 20 to 42, leaving out the frame's right column and bottom
  // row. Its top and left edges must be green because the fill covers the frame there. The 23
  // pixels that differ are the separator, one column 23 rows high.
  EXPECT_EQ(notNear({20, 20, 99, 23}, kGreen, 0), 0 + /* the separator */ 23 - 0) << "fill after the frame";
  EXPECT_EQ(notNear({119, 20, 1, 24}, kControlBorder, 1), 0) << "right edge of the frame";
  // Stops at x = 89, just before the separator in column 90.
  EXPECT_EQ(notNear({20, 43, 70, 1}, kControlBorder, 1), 0) << "bottom edge of the frame";
  EXPECT_EQ(notNear({90, 21, 1, 22}, mixed(kShownBorder, kDefaultBorderAlpha, kGreen), 1), 0) << "separator";
  EXPECT_EQ(notNear({20, 100, 100, 24}, kShownBackground, 0), 0) << "no frame: background untouched";
}

// --- Title buttons -----------------------------------------------------------

TEST_F(ControlPainterTest, TitleButtonShowsThePictureOfItsState) {
  WindowLook look;
  look.titleHeight = 30;
  makeWindow(300, 200, "", kWindowTopLevel, look);
  TitleButton& close = window().titleButton(kCloseButton);
  close.normal = solidPng(4, 4, kRed);
  close.hover = solidPng(4, 4, kGreen);
  close.pressed = solidPng(4, 4, kBlue);
  compose();
  Box box = close.box;  // 261, -1, 39, 20
  for (auto [state, colour] : {std::pair{kStateNormal, kRed}, {kStateHover, kGreen}, {kStatePressed, kBlue}}) {
    window().titleButton(kCloseButton).state = state;
    SkinPainter::paintTitleButton(windowIndex, kCloseButton);
    // The button's box starts one row above the window, at y = -1. Of its 20 rows only 0 to 18 are
    // visible, hence the start at 0 and the height less one.
    EXPECT_EQ(notNear({box.left, 0, box.width, box.height - 1}, colour, 0), 0) << state;
  }
  window().titleButton(kCloseButton).state = kStateHidden;
  SkinPainter::paintTitleButton(windowIndex, kCloseButton);
  // Compared with the window's stored background, so the test needn't know what the title bar
  // looks like at this point.
  EXPECT_EQ(pixel(280, 10), pixelAt(window().draw.background.get(), 280, 10)) << "hidden state: background only";
}

TEST_F(ControlPainterTest, TitleButtonHiddenByTheLookDrawsNothingAtAll) {
  WindowLook look;
  look.closeHidden = 1;
  makeWindow(300, 200, "", kWindowTopLevel, look);
  compose();
  // Only the visible part of the button is painted. The red must survive, unlike in the hidden
  // state above, where the painter still puts the background back.
  paintSurface({261, 0, 39, 19}, kRed);
  SkinPainter::paintTitleButton(windowIndex, kCloseButton);
  EXPECT_EQ(notNear({261, 0, 39, 19}, kRed, 0), 0);
}

// --- Frame rectangles --------------------------------------------------------

TEST_F(ControlPainterTest, FrameRectOutlineAndFill) {
  SkinManager::addFrameRect(hwnd, {20, 20, 50, 40});
  FrameRectOptions filled;
  filled.filled = 1;
  filled.outlineColour = 0x0000FF;
  filled.outlineWidth = 1;
  filled.fillColour = 0x00FF00;
  SkinManager::addFrameRect(hwnd, {120, 20, 50, 40}, filled);
  compose();
  // The outline runs one pixel past the box: a 50 by 40 rectangle at (20, 20) has its right edge
  // at x = 70 and its bottom edge at y = 60, so the edges are 51 and 41 long.
  for (Box edge : {Box{20, 20, 51, 1}, Box{20, 60, 51, 1}, Box{20, 20, 1, 41}, Box{70, 20, 1, 41}})
    EXPECT_EQ(notNear(edge, kControlBorder, 1), 0) << edge.left << "," << edge.top;
  EXPECT_EQ(notNear({21, 21, 49, 39}, kShownBackground, 0), 0);
  EXPECT_EQ(notNear({120, 20, 50, 40}, kGreen, 0), 0) << "the fill covers the inner half of the outline";
  // Column 170 lies just outside the filled box, which ends at 169, so the outline remains visible
  // there.
  EXPECT_EQ(pixel(170, 40), mixed(kRed, kDefaultBorderAlpha, kShownBackground));
}

// --- The control frame -------------------------------------------------------

TEST_F(ControlPainterTest, OpacityMixesWithWhatTheWindowShowedBefore) {
  SkinManager::addLabel(hwnd, {20, 20, 40, 20}, "", labelOn(0xFFFFFF));
  compose();
  // The blue is on the surface only, not in the stored background. The label is therefore first
  // built over the background and then blended as a whole onto the blue; mixing its fill directly
  // with the blue would give another colour.
  paintSurface({20, 20, 40, 20}, kBlue);
  SkinPainter::paintLabel(windowIndex, 1, 128);
  std::uint32_t label = mixed(kWhite, kDefaultFillAlpha, kShownBackground);
  EXPECT_EQ(notNear({20, 20, 40, 20}, mixed(label, 128, kBlue), 1), 0);
  // This repaint starts from the half-blended pixels, so a match without tolerance shows that
  // nothing of earlier paints is left.
  SkinPainter::paintLabel(windowIndex, 1);
  EXPECT_EQ(notNear({20, 20, 40, 20}, label, 0), 0) << "opacity 255 replaces what was there";
}

TEST_F(ControlPainterTest, WindowDefaultOpacityAppliesWhenNoneIsGiven) {
  WindowDefaults defaults;
  defaults.opacity = 0x140;  // only the low byte counts: 64
  makeWindow(200, 100, "", kWindowPage, {}, defaults);
  SkinManager::addLabel(hwnd, {20, 20, 40, 20}, "", labelOn(0xFFFFFF));
  compose();
  // Covers whatever the composition drew, so the result depends on one paint at opacity 64 over a
  // known colour.
  paintSurface({20, 20, 40, 20}, kBlue);
  SkinPainter::paintLabel(windowIndex, 1);
  std::uint32_t label = mixed(kWhite, kDefaultFillAlpha, kShownBackground);
  EXPECT_EQ(notNear({20, 20, 40, 20}, mixed(label, 64, kBlue), 1), 0);
}

TEST_F(ControlPainterTest, RepaintPresentsOnlyTheControlsBox) {
  SkinManager::addButton(hwnd, {30, 40, 79, 30}, "OK");
  compose();
  // The composition presents to the screen as well. Its records are dropped so that the single
  // entry expected below belongs to the repaint.
  headless->clearRecords();
  SkinPainter::paintButton(windowIndex, 1);
  auto presented = headless->presented();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0].area, (platform::Rect{30, 40, 79, 30}));
}

TEST_F(ControlPainterTest, NothingIsDrawnBeforeTheFirstCompositionOrForUnknownControls) {
  SkinManager::addLabel(hwnd, {20, 20, 40, 20}, "", labelOn(0));
  paintSurface({0, 0, 400, 300}, kBlue);
  SkinPainter::paintLabel(windowIndex, 1);
  EXPECT_EQ(notNear({0, 0, 400, 300}, kBlue, 0), 0);
  compose();
  // The composition has replaced the first blue, so it is painted again. From here on the painters
  // are ready to draw, and only the bad index can stop them.
  paintSurface({0, 0, 400, 300}, kBlue);
  // The window has one label, so these are just below the valid range, just past it, and negative.
  for (int index : {0, 2, -1}) {
    SkinPainter::paintLabel(windowIndex, index);
    SkinPainter::paintButton(windowIndex, index);
    SkinPainter::paintTile(windowIndex, index);
    SkinPainter::paintTabPage(windowIndex, index);
    SkinPainter::paintPicture(windowIndex, index);
    SkinPainter::paintEditBox(windowIndex, index);
    SkinPainter::paintFrameRect(windowIndex, index);
  }
  SkinPainter::paintTitleButton(windowIndex, 4);
  SkinPainter::paintLabel(windowIndex + 5, 1);
  SkinPainter::composeWindow(windowIndex + 5);
  EXPECT_EQ(notNear({0, 0, 400, 300}, kBlue, 0), 0);
}

}  // namespace
}  // namespace gb::test
