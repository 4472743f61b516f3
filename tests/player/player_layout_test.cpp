// The player window's layout: the arithmetic for a client size, and the same
// numbers landing on the controls and browsers of a real window when it is
// created and whenever it is resized.
#include "player/player_layout.h"

#include <gtest/gtest.h>

#include "player_fixture.h"

namespace gb {
namespace {

using Lefts7 = std::array<int, 7>;
using Lefts6 = std::array<int, 6>;

TEST(PlayerLayout, SpreadsTheToolbarInSixthsCutTowardZero) {
  struct Case {
    int width, height;
    Lefts7 pictures;
    Lefts6 captions;
    int statusLeft;
  } cases[] = {
      {798, 550, {10, 121, 254, 387, 520, 653, 763}, {35, 146, 279, 465, 598, 708}, 249},
      {800, 550, {10, 121, 254, 388, 521, 654, 765}, {35, 146, 279, 466, 599, 710}, 250},
      // Odd widths: the half and the status labels' left are cut, not rounded.
      {801, 600, {10, 121, 255, 388, 522, 655, 766}, {35, 146, 280, 467, 600, 711}, 250},
      // Tiny windows give negative positions, cut toward zero rather than down.
      {10, 40, {10, -10, -8, -7, -5, -3, -25}, {35, 15, 17, -60, -58, -80}, -145},
      {299, 40, {10, 37, 87, 137, 187, 237, 264}, {35, 62, 112, 132, 182, 209}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const PlayerLayout layout = playerLayout(c.width, c.height, c.width);
    EXPECT_EQ(layout.pictureLefts, c.pictures);
    EXPECT_EQ(layout.captionLefts, c.captions);
    EXPECT_EQ(layout.statusLeft, c.statusLeft);
    EXPECT_EQ(layout.toolbarTop, c.height - 30);
    EXPECT_EQ(layout.gameBrowser, (platform::Rect{1, 23, c.width - 2, c.height - 59}));
    EXPECT_EQ(layout.adBrowser, (platform::Rect{0, 100, c.width - 2, c.height - 101}));
  }
}

TEST(PlayerLayout, StatusLabelsFollowTheOuterWidthAndTheToolbarTheClientWidth) {
  const PlayerLayout layout = playerLayout(798, 550, 800);
  EXPECT_EQ(layout.statusLeft, 250);
  EXPECT_EQ(layout.pictureLefts, (Lefts7{10, 121, 254, 387, 520, 653, 763}));
}

class PlayerWindowLayout : public test::PlayerTest {
 protected:
  void expectLayout(int width, int height, const Lefts7& pictures, const Lefts6& captions, int statusLeft) {
    for (int i = 1; i <= 7; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(picture(i).box, (Box{pictures[static_cast<std::size_t>(i - 1)], height - 30, 25, 25}));
    }
    for (int i = 3; i <= 8; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(label(i).box, (Box{captions[static_cast<std::size_t>(i - 3)], height - 30, 50, 25}));
    }
    EXPECT_EQ(label(1).box, (Box{statusLeft, 30, 300, 30}));
    EXPECT_EQ(label(2).box, (Box{statusLeft, 60, 300, 30}));
    EXPECT_EQ(headless->localRect(gameBrowser()), (platform::Rect{1, 23, width - 2, height - 59}));
    // The help browser exists only while help shows.
    if (helpBrowser() != 0) {
      EXPECT_EQ(headless->localRect(helpBrowser()), (platform::Rect{1, 23, width - 2, height - 59}));
    }
    EXPECT_EQ(headless->localRect(adBrowser()), (platform::Rect{0, 100, width - 2, height - 101}));
  }
};

TEST_F(PlayerWindowLayout, IsLaidOutWhenFirstShown) {
  open(game("1"));
  EXPECT_EQ(headless->windowRect(window()), (platform::Rect{50, 50, 800, 550}));
  expectLayout(800, 550, {10, 121, 254, 388, 521, 654, 765}, {35, 146, 279, 466, 599, 710}, 250);
}

TEST_F(PlayerWindowLayout, FollowsEverySizeChange) {
  open(game("1"));
  headless->moveWindow(window(), {50, 50, 798, 550}, true);
  expectLayout(798, 550, {10, 121, 254, 387, 520, 653, 763}, {35, 146, 279, 465, 598, 708}, 249);
  headless->moveWindow(window(), {0, 0, 1280, 984}, true);
  expectLayout(1280, 984, {10, 201, 414, 628, 841, 1054, 1245}, {35, 226, 439, 786, 999, 1190}, 490);
}

// The advertisement and help browsers are made long after the window: they
// take the layout of its size then.
TEST_F(PlayerWindowLayout, BrowsersMadeAfterASizeChangeTakeTheLayout) {
  settings().adSeconds = 0;
  open(game("1"));
  headless->fireDownloadComplete(gameBrowser());
  ASSERT_EQ(adBrowser(), 0u) << "the game shows alone";
  headless->moveWindow(window(), {0, 0, 1280, 984}, true);
  open(game("2"));
  ASSERT_NE(adBrowser(), 0u);
  EXPECT_EQ(headless->localRect(adBrowser()), (platform::Rect{0, 100, 1278, 883}));
  EXPECT_EQ(headless->localRect(player->helpBrowser()), (platform::Rect{1, 23, 1278, 925}));
}

TEST_F(PlayerWindowLayout, BrowsersOfATinyWindowShrinkToNothingRatherThanBelow) {
  open(game("1"));
  headless->moveWindow(window(), {50, 50, 40, 50}, true);
  EXPECT_EQ(headless->localRect(gameBrowser()), (platform::Rect{1, 23, 38, 0}));
  EXPECT_EQ(headless->localRect(adBrowser()), (platform::Rect{0, 100, 38, 0}));
  EXPECT_EQ(picture(7).box.left, 5);
}

TEST_F(PlayerWindowLayout, ResizedControlsAreDrawnWhereTheLayoutPutThem) {
  open(game("1"));
  headless->moveWindow(window(), {50, 50, 798, 450}, true);
  headless->dispatchPending();
  // The full-screen picture now sits 30 pixels above the new bottom edge: its
  // place is no longer the window's plain background.
  const std::uint32_t background = headless->pixel(window(), 400, 300);
  int differing = 0;
  for (int y = 420; y < 445; ++y)
    for (int x = 763; x < 788; ++x) differing += headless->pixel(window(), x, y) != background;
  EXPECT_GT(differing, 50);
}

}  // namespace
}  // namespace gb
