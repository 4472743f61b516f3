// Telling a double click from two single presses.
#include "platform/click_counter.h"

#include <gtest/gtest.h>

namespace gb::platform {
namespace {

TEST(ClickCounter, SecondPressCloseInTimeAndPlaceIsADoubleClick) {
  ClickCounter clicks(400, 5);
  EXPECT_EQ(clicks.press(1, 1000, 10, 10), ClickCounter::Press::Single);
  // The second press comes 300 after the first and 4 away on both axes, inside the limits of 400
  // and 5.
  EXPECT_EQ(clicks.press(1, 1300, 14, 6), ClickCounter::Press::Double);
  // A third quick press starts a new pair.
  EXPECT_EQ(clicks.press(1, 1400, 14, 6), ClickCounter::Press::Single);
  EXPECT_EQ(clicks.press(1, 1500, 14, 6), ClickCounter::Press::Double);
}

TEST(ClickCounter, TooLateTooFarOrAnotherWindowIsASinglePress) {
  // Each row breaks one limit against the press at 1000: 401 later, 6 to the right, 6 up, or
  // another window.
  struct Case {
    std::uintptr_t window;
    std::uint32_t time;
    int x, y;
  } cases[] = {{1, 1401, 10, 10}, {1, 1100, 16, 10}, {1, 1100, 10, 4}, {2, 1100, 10, 10}};
  for (const Case& c : cases) {
    // A fresh counter for each row keeps an earlier row's press from pairing with this one.
    ClickCounter clicks(400, 5);
    clicks.press(1, 1000, 10, 10);
    EXPECT_EQ(clicks.press(c.window, c.time, c.x, c.y), ClickCounter::Press::Single) << c.time << " " << c.x;
  }
}

TEST(ClickCounter, TimeStampWrapStillPairs) {
  ClickCounter clicks(400, 5);
  // The unsigned difference 0x10 - 0xFFFFFF00 wraps to 0x110, which is 272 and so under 400.
  clicks.press(1, 0xFFFFFF00u, 0, 0);
  EXPECT_EQ(clicks.press(1, 0x10, 0, 0), ClickCounter::Press::Double);
}

}  // namespace
}  // namespace gb::platform
