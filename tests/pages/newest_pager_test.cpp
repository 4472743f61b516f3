// The pager's numbers without any window: which pages the nine buttons show
// and where each button leads.
#include "pages/pagers.h"

#include <gtest/gtest.h>

#include "newest_fixture.h"

namespace gb::test {
namespace {

// Rows are filled by position, so field order matters. {7, 20, 3, 5} reads: on page 7 of 20 the
// first button shows 3, and button 5 shows 3 + 5 - 1 = 7, the current page.
struct WindowCase {
  int current, pageCount;
  int firstShown;   // page on the first button
  // 0 equals no k in the test's loop, so such a row demands that every button be unhighlighted.
  int highlighted;  // button 1-9 of the current page; 0: none
};

class NumberWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(NumberWindow, ShowsNinePagesFromItsFirstAndHighlightsTheCurrentOne) {
  const WindowCase c = GetParam();
  const auto buttons = numberButtons(c.current, c.pageCount);
  for (int k = 1; k <= kNumberButtons; ++k) {
    const NumberButton& button = buttons[static_cast<std::size_t>(k - 1)];
    // Page numbers below 1 are expected as they are; blanking them is left to numberCaption.
    EXPECT_EQ(button.page, c.firstShown + k - 1) << "button " << k;
    EXPECT_EQ(button.current, k == c.highlighted) << "button " << k;
  }
}

// The end window starts at pageCount - 8: 12 for 20 pages, 5 for 13, -5 for 3. Pages 11 and 12 of
// 20 straddle the jump from the middle window (7 to 15) to the end window (12 to 20). In {0, 0,
// -8, 0} the ninth button's page equals the current page 0, yet it must not be highlighted.
INSTANTIATE_TEST_SUITE_P(Windows, NumberWindow,
                         ::testing::Values(
                             // 20 pages: first, middle and end windows.
                             WindowCase{1, 20, 1, 1}, WindowCase{4, 20, 1, 4}, WindowCase{5, 20, 1, 5},
                             WindowCase{7, 20, 3, 5}, WindowCase{11, 20, 7, 5}, WindowCase{12, 20, 12, 1},
                             WindowCase{15, 20, 12, 4}, WindowCase{20, 20, 12, 9},
                             // 13 pages: the middle window never applies.
                             WindowCase{1, 13, 1, 1}, WindowCase{4, 13, 1, 4}, WindowCase{5, 13, 5, 1},
                             WindowCase{9, 13, 5, 5}, WindowCase{13, 13, 5, 9},
                             // Nine pages or fewer: the end window, reaching below page 1.
                             WindowCase{1, 9, 1, 1}, WindowCase{3, 3, -5, 9}, WindowCase{1, 3, -5, 7},
                             WindowCase{1, 0, -8, 0}, WindowCase{0, 0, -8, 0}));

TEST(NumberCaption, PagesBelowOneShowNothing) {
  EXPECT_EQ(numberCaption(7), "7");
  EXPECT_EQ(numberCaption(0), "");
  EXPECT_EQ(numberCaption(-3), "");
}

// No games means no pages, not one empty page; 32 and 33 straddle the first full page.
TEST(PageCount, ThirtyTwoGamesToAPageRoundedUp) {
  EXPECT_EQ(pageCountFor(0), 0);
  EXPECT_EQ(pageCountFor(1), 1);
  EXPECT_EQ(pageCountFor(32), 1);
  EXPECT_EQ(pageCountFor(33), 2);
  EXPECT_EQ(pageCountFor(75), 3);
  EXPECT_EQ(pageCountFor(640), 20);
}

struct TargetCase {
  const char* what;
  int position, current, pageCount;
  // The clicked button's text, which decides the target for number buttons only (positions 5 to
  // 13).
  std::string caption;
  // nullopt: the click leads nowhere.
  std::optional<int> target;
};

TEST(PagerTarget, EachButtonLeadsWhereItSays) {
  // The last row carries a usable caption, "5", so only its position can make it lead nowhere.
  const TargetCase cases[] = {
      {"first", 1, 7, 20, "", 1},
      {"previous", 2, 7, 20, "", 6},
      {"previous on page 1", 2, 1, 20, "", std::nullopt},
      {"next", 3, 7, 20, "", 8},
      {"next on the last page", 3, 20, 20, "", std::nullopt},
      {"next without pages", 3, 1, 0, "", std::nullopt},
      {"last", 4, 7, 20, "", 20},
      {"number button", 5, 7, 20, "3", 3},
      {"last number button", 13, 7, 20, "11", 11},
      {"number button without a page", 6, 1, 3, "", std::nullopt},
      {"no such button", 14, 7, 20, "5", std::nullopt},
  };
  for (const TargetCase& c : cases)
    EXPECT_EQ(pagerTarget(c.position, c.current, c.pageCount, c.caption), c.target) << c.what;
}

}  // namespace
}  // namespace gb::test
