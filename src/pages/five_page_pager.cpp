/*
 * Lays out and creates a pager's buttons, navigation first and numbers after. addFivePager is
 * addPager with this layout and five numbers; other pagers pass their own box function and number
 * count.
 */
#include "pages/five_page_pager.h"

#include <array>

#include "base/numbers.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

constexpr int kPagerTop = 438;
constexpr std::array<int, kFivePagerNavigation> kNavigationLefts{125, 230, 616, 721};

}  // namespace

// Positions 1 to 4 look up their left edge in the table, where at() throws for a position below 1.
// Higher positions are computed: number 1 stands at 333 and number 5 at 553, between "上一页", ending
// at 300, and "下一页", starting at 616.
Box fivePagerButtonBox(int position) {
  if (position <= kFivePagerNavigation)
    return {kNavigationLefts.at(static_cast<std::size_t>(position - 1)), kPagerTop, 70, 25};
  const int number = position - kFivePagerNavigation;
  return {278 + 55 * number, kPagerTop, 30, 25};
}

std::vector<std::string> addFivePager(WindowHandle window, const ControlRoutine& onClick) {
  return addPager(window, onClick, fivePagerButtonBox, kFivePagerNumbers);
}

std::vector<std::string> addPager(WindowHandle window, const ControlRoutine& onClick, Box (*boxOf)(int position),
                                  int numbers) {
  const std::array<std::string_view, kFivePagerNavigation> navigation{pagerCaptions.first, pagerCaptions.previous,
                                                                      pagerCaptions.next, pagerCaptions.last};
  std::vector<std::string> buttons;
  for (int position = 1; position <= kFivePagerNavigation + numbers; ++position) {
    // Position 7 is past the four navigation captions, so its caption is "3".
    const std::string caption = position <= kFivePagerNavigation
                                    ? std::string(navigation[static_cast<std::size_t>(position - 1)])
                                    : integerToText(position - kFivePagerNavigation);
    buttons.push_back(SkinManager::addButton(window, boxOf(position), caption, {.onClick = onClick}));
    paintButtonNow(window, buttons.back());
  }
  return buttons;
}

}  // namespace gb
