// The tab strip (layout, icon, state frames, caption) and game tiles (state
// fills, frames, picture square, three lines of text).
#include <gtest/gtest.h>

#include "painter_fixture.h"

namespace gb::test {
namespace {

// Composes windows on the test backend and reads the finished pixels back, so layout, blending and
// clipping are tested through the same path a real repaint takes. A test fills the registry
// through SkinManager, may set a control's state by hand, then composes; tab boxes are read after
// that step, because composing is what lays the strip out. Expected colours are worked out with
// the same mixing the painters need, as here: the border is blended over a white fill that is
// itself blended at alpha 250 over the window background.
const std::uint32_t kControlBorderOnWhite = mixed(kShownBorder, kDefaultBorderAlpha, mixed(kWhite, 250, kShownBackground));

class TabPainterTest : public PainterTest {
 protected:
  // A 800 x 550 main window whose title band is white, so captions and
  // frames stand out.
  void makeMain(const WindowDefaults& defaults = {}) {
    // The look has to be complete before makeWindow receives it. A white picture fills the title
    // band, so later checks can treat a pixel that is not white as something a tab has drawn.
    WindowLook look;
    look.titlePicture = solidPng(8, 8, kWhite);
    makeWindow(800, 550, "", kWindowTopLevel, look, defaults);
  }
  void addTabs(int count, const std::string& caption = "最新游戏") {
    for (int i = 0; i < count; ++i) SkinManager::addTabPage(hwnd, caption, solidPng(32, 32, kRed), {}, 0);
  }
  // Tabs are numbered from 1 here, as in the registry's own calls, while the list starts at 0:
  // tab(1) reads element 0. An index past the end throws instead of reading a stray record.
  TabPage& tab(int i) { return window().controls.tabs.at(i - 1); }
};

TEST_F(TabPainterTest, TabsLayThemselvesOutSideBySide) {
  makeMain();
  addTabs(5);
  compose();
  // With a width of 62 and a first tab at x = 5, tab i starts at 62 * i - 57: 5, 67, 129 and so
  // on, so neighbours touch without a gap. The loop leaves out both frame and gap because there
  // are none to allow for.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(tab(i).box, (Box{62 * i - 57, 18, 62, 62})) << i;
  EXPECT_EQ(tab(1).box.top + tab(1).box.height, kDefaultTitleHeight) << "the strip ends at the title band's edge";
}

TEST_F(TabPainterTest, TabHeightFollowsTheFontSize) {
  WindowDefaults defaults;
  // The first tab has no size of its own and takes this default, while the second brings its own
  // 30. Both heights are 50 plus the font size, 70 and 80, and the width stays 62, so the second
  // tab still starts at 67.
  defaults.fontSize = 20;
  makeMain(defaults);
  addTabs(1);
  TextStyle large;
  large.size = 30;
  SkinManager::addTabPage(hwnd, "x", "", large, 0);
  compose();
  EXPECT_EQ(tab(1).box, (Box{5, 18, 62, 70}));
  EXPECT_EQ(tab(2).box, (Box{67, 18, 62, 80}));
}

TEST_F(TabPainterTest, IconSitsCentredAboveTheCaption) {
  makeMain();
  addTabs(2);
  compose();
  // Tab 2 at x = 67: icon (15, 7, 32, 32) inside it.
  EXPECT_EQ(notNear({67 + 15, 18 + 7, 32, 32}, kRed, 0), 0);
  // The icon covers columns 82 to 113 and starts at row 25. These three points lie one pixel
  // outside its left, right and top edges, so an icon that is shifted or stretched by one pixel
  // shows up.
  EXPECT_EQ(pixel(67 + 14, 18 + 20), kWhite);
  EXPECT_EQ(pixel(67 + 47, 18 + 20), kWhite);
  EXPECT_EQ(pixel(67 + 30, 18 + 6), kWhite);
}

TEST_F(TabPainterTest, CaptionStartsWhereItsByteCountPutsIt) {
  makeMain();
  addTabs(1);                 // 8 bytes: x = 31 - 24 - 1 = 6
  SkinManager::addTabPage(hwnd, "一二三四五六", "", {}, 0);  // 12 bytes: x = -7, cut at the left edge
  compose();
  EXPECT_EQ(dark({5, 18, 6, 62}), 0);
  EXPECT_GT(dark({5 + 6, 18 + 44, 48, 14}), 10);
  // The red icon lies inside this area as well, at rows 25 to 56, so the check depends on dark()
  // not counting pure red.
  EXPECT_EQ(dark({5, 18, 62, 44}), 0) << "nothing above y = 44";
  EXPECT_GT(dark({67, 18 + 44, 4, 14}), 0) << "a long caption runs in from the left edge";
  // Columns 62 to 66 are the last five of the first tab. The long caption of the second tab starts
  // left of its own box and would spill into them if it were not clipped.
  EXPECT_EQ(dark({62, 18 + 44, 5, 14}), 0) << "and is cut at the tab's edges";
}

TEST_F(TabPainterTest, StateFrames) {
  makeMain();
  addTabs(3);
  tab(1).state = kStateNormal;
  tab(2).state = kStateHover;
  tab(3).state = kStateSelected;
  compose();
  auto bluish = [&](int left) {
    int count = 0;
    for (int y = 18; y < 80; ++y)
      for (int x = left; x < left + 62; ++x) {
        std::uint32_t p = pixel(x, y);
        // Counts a pixel when its blue byte exceeds its red byte by more than 40. White has equal
        // bytes and the red icon has less blue than red, so neither is mistaken for the frame. The
        // casts keep the comparison signed.
        count += static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 40;
      }
    return count;
  };
  EXPECT_EQ(bluish(5), 0) << "normal: no frame";
  EXPECT_GT(bluish(67), 30) << "hover: the blue frame";
  // The selected frame is light: on a dark title band it shows.
  WindowLook look;
  look.titlePicture = solidPng(8, 8, opaque(0x202020));
  // A second window replaces the fixture's current one, so the tabs are added anew. They have no
  // caption and no icon, which leaves the state frame as the one thing that can differ from the
  // dark band.
  makeWindow(400, 200, "", kWindowTopLevel, look);
  SkinManager::addTabPage(hwnd, "", "", {}, 0);
  SkinManager::addTabPage(hwnd, "", "", {}, 0);
  window().controls.tabs[0].state = kStateSelected;
  compose();
  EXPECT_GT(notNear({5, 18, 62, 62}, opaque(0x202020), 40), 30);
  EXPECT_EQ(notNear({67, 18, 62, 62}, opaque(0x202020), 0), 0);
}

class TilePainterTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    makeWindow(800, 550, "", kWindowPage);
  }
  Tile& tile(int i = 1) { return window().controls.tiles.at(i - 1); }
  std::string addTile(const Box& box, const std::string& picture, const std::string& first,
                      const std::string& second, const std::string& third, bool bordered = true) {
    TileOptions options;
    options.bordered = bordered;
    // The text colour is almost black, so that dark() finds the lines of text on the light fills.
    options.style.colourNormal = 0x000001;
    return SkinManager::addTile(hwnd, box, picture, first, second, third, options);
  }
};

TEST_F(TilePainterTest, FillOfEachState) {
  addTile({10, 10, 326, 90}, "", "", "", "");
  compose();
  // The last pair uses a state value outside the named three, which must fall back to the fill of
  // the selected state.
  for (auto [state, colour] : {std::pair{kStateNormal, 0xFFFFFF}, {kStateHover, 0xECECEC}, {kStateSelected, 0xD7D7D7},
                               {7, 0xD7D7D7}}) {
    tile().state = state;
    SkinPainter::paintTile(windowIndex, 1);
    std::uint32_t expected = mixed(opaque(static_cast<std::uint32_t>(colour)), kDefaultFillAlpha, kShownBackground);
    // This strip, rows 12 to 14 from x = 110, lies below the top frame and right of the picture
    // square, so nothing but the fill covers it. The expected colour is mixed with the bare
    // background, not with the previous state's fill.
    EXPECT_EQ(notNear({10 + 100, 10 + 2, 220, 3}, expected, 1), 0) << state;
  }
}

TEST_F(TilePainterTest, FramesAndPictureSquare) {
  addTile({10, 10, 326, 90}, solidPng(20, 20, kRed), "", "", "");
  addTile({10, 110, 326, 90}, solidPng(20, 20, kRed), "", "", "", false);
  compose();
  // Outer frame (0, 0, 325, 89), picture frame (5, 5, 78, 78), picture (6, 6, 77, 77).
  for (Box edge : {Box{10, 10, 326, 1}, Box{10, 99, 326, 1}, Box{10, 10, 1, 90}, Box{335, 10, 1, 90}})
    EXPECT_EQ(notNear(edge, kControlBorderOnWhite, 1), 0) << edge.left << "," << edge.top;
  // The picture frame runs from 5 to 5 + 78 = 83 inside the tile with both ends drawn, which makes
  // its sides 79 pixels long: columns 15 to 93 in the window.
  for (Box edge : {Box{15, 15, 79, 1}, Box{15, 93, 79, 1}, Box{15, 15, 1, 79}, Box{93, 15, 1, 79}})
    EXPECT_EQ(notNear(edge, kControlBorderOnWhite, 1), 0) << edge.left << "," << edge.top;
  EXPECT_EQ(notNear({16, 16, 77, 77}, kRed, 0), 0);
  // Without the border: no frames, the picture at the same place.
  std::uint32_t fill = mixed(kWhite, kDefaultFillAlpha, kShownBackground);
  EXPECT_EQ(pixel(10, 150), fill);
  EXPECT_EQ(pixel(15, 150), fill);
  EXPECT_EQ(pixel(93, 150), fill);
  EXPECT_EQ(notNear({16, 116, 77, 77}, kRed, 0), 0);
}

TEST_F(TilePainterTest, ThreeLinesOfTextRightOfThePicture) {
  struct Case {
    const char* name;
    int line;  // 1, 2 or 3
    int top;   // y of the text inside the tile
  };
  // A 326 x 90 tile with S = 12: texts at x = 85; y = 6, 39 and 71.
  for (Case c : {Case{"first", 1, 6}, Case{"second", 2, 39}, Case{"third", 3, 71}}) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case holds a single line of text, so whatever is dark can be blamed
    // on that line. The areas checked below start at 1 and stop at row 88 to stay clear of the
    // outer frame.
    makeWindow(400, 120, "", kWindowPage);
    addTile({0, 0, 326, 90}, "", c.line == 1 ? "小游戏" : "", c.line == 2 ? "小游戏" : "", c.line == 3 ? "小游戏" : "");
    compose();
    EXPECT_EQ(dark({1, 1, 84, 88}), 0) << "nothing left of x = 85";
    EXPECT_GT(dark({85, c.top, 60, 14}), 10);
    EXPECT_EQ(dark({85, 1, 240, c.top - 1}), 0) << "nothing above the line";
    EXPECT_EQ(dark({85, c.top + 15, 240, 89 - c.top - 15}), 0) << "nothing below it";
  }
}

TEST_F(TilePainterTest, TextLongerThanTheTileIsCutAtItsRightEdge) {
  addTile({10, 10, 200, 90}, "", "一个名字非常非常非常非常长的游戏", "", "");
  compose();
  // The tile covers columns 10 to 209 and its right frame is column 209. Text must reach into
  // columns 190 to 208, while the area from 210 on stays untouched.
  EXPECT_GT(dark({190, 16, 19, 14}), 0);
  EXPECT_EQ(notNear({210, 0, 100, 120}, kShownBackground, 0), 0);
}

TEST_F(TilePainterTest, UndecodablePictureLeavesTheRestOfTheTile) {
  addTile({10, 10, 326, 90}, "not a picture", "名字", "", "");
  compose();
  std::uint32_t fill = mixed(kWhite, kDefaultFillAlpha, kShownBackground);
  // A picture that cannot be decoded leaves its square showing the plain fill; the square's frame
  // and the text at 10 + 85 = 95 are drawn as usual.
  EXPECT_EQ(notNear({16, 16, 77, 77}, fill, 0), 0);
  EXPECT_EQ(pixel(15, 50), kControlBorderOnWhite);
  EXPECT_GT(dark({95, 16, 60, 14}), 5);
}

}  // namespace
}  // namespace gb::test
