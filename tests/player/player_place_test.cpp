// Where the player window opens beside the window it was opened from: 40
// pixels right and down, turned back where that would leave the work area,
// and never outside it.
#include <gtest/gtest.h>

#include "player/player_place.h"

namespace gb {
namespace {

using platform::Rect;

constexpr Rect kArea{0, 0, 1280, 984};  // a 1280 x 1024 screen with a 40-pixel panel at the bottom

struct PlaceCase {
  const char* what;
  Rect opener;
  Rect area;
  Rect expected;
};

class PlayerPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlayerPlaceTest, OpensBesideTheOpenerOnScreen) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(playerWindowPlace(c.opener, 800, 550, c.area), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPlaceTest,
    ::testing::Values(
        PlaceCase{"the main window at its designed place", {50, 50, 800, 550}, kArea, {90, 90, 800, 550}},
        // 440 + 40 + 800 = 1280: the right edge exactly on the area's.
        PlaceCase{"right edge exactly on the screen's", {440, 50, 800, 550}, kArea, {480, 90, 800, 550}},
        PlaceCase{"one pixel further turns left", {441, 50, 800, 550}, kArea, {401, 90, 800, 550}},
        PlaceCase{"against the right edge", {480, 50, 800, 550}, kArea, {440, 90, 800, 550}},
        // 394 + 40 + 550 = 984: the bottom exactly on the panel.
        PlaceCase{"bottom exactly on the panel", {50, 394, 800, 550}, kArea, {90, 434, 800, 550}},
        PlaceCase{"in the bottom right corner", {480, 434, 800, 550}, kArea, {440, 394, 800, 550}},
        PlaceCase{"partly off the left and top", {-100, -30, 800, 550}, kArea, {0, 10, 800, 550}},
        PlaceCase{"a work area that does not start at 0", {100, 30, 800, 550}, {60, 30, 1220, 954}, {140, 70, 800, 550}},
        // Neither side fits: as near the first place as the area allows.
        PlaceCase{"a screen barely wider than the player", {10, 10, 800, 550}, {0, 0, 820, 600}, {20, 50, 800, 550}},
        PlaceCase{"a screen smaller than the player", {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 800, 550}}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace gb
