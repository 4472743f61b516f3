#pragma once
// The pagers: four navigation buttons ("到首页", "上一页", "下一页", "到尾页")
// and then number buttons, where a click leads (one rule for every page),
// and how they are built. The eight-tile pages (all games, history,
// favourites, search) share one layout with five fixed numbers; the newest
// page's nine numbers slide with its current page.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "skin/skin_registry.h"

namespace gb {

inline constexpr int kNavigationButtons = 4;

// The page a click on pager button position (1 to 4 navigation, then the
// number buttons, whose caption is given) leads to among pageCount pages, or
// nothing when the click does nothing.
std::optional<int> pagerTarget(int position, int current, int pageCount, const std::string& numberCaption);

// Adds the navigation buttons and numbers number buttons "1" on, in position
// order, button position p at boxOf(p), with onClick as their click routine,
// painting each as it is added; returns their names. UI thread.
std::vector<std::string> addPager(WindowHandle window, const ControlRoutine& onClick, Box (*boxOf)(int position),
                                  int numbers);

// The eight-tile pages' pager along the bottom of the page: five number
// buttons "1" to "5" between "上一页" and "下一页".
inline constexpr int kFivePagerNumbers = 5;
inline constexpr int kFivePagerButtons = kNavigationButtons + kFivePagerNumbers;
// Button position 1 to 9 in page-window client coordinates.
Box fivePagerButtonBox(int position);
std::vector<std::string> addFivePager(WindowHandle window, const ControlRoutine& onClick);

// The newest page's nine number buttons, 32 games to a page.
inline constexpr int kNumberButtons = 9;
inline constexpr int kNewestGamesPerPage = 32;

// One number button: the page it shows (below 1: an empty caption that leads
// nowhere) and whether it is the current page's button.
struct NumberButton {
  int page = 0;
  bool current = false;
  bool operator==(const NumberButton&) const = default;
};

// The nine buttons for the current page of pageCount pages. The window slides
// with the current page: the first nine pages while it is below 5, the current
// page on the fifth button in the middle, the last nine pages near the end.
// With fewer than nine pages the end window reaches below page 1.
std::array<NumberButton, kNumberButtons> numberButtons(int current, int pageCount);

// The caption a number button shows for its page.
std::string numberCaption(int page);

// Pages needed for a number of games, 32 to a page.
int pageCountFor(int games);

}  // namespace gb
