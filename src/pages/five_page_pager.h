#pragma once
// The pager of the eight-tile pages (all games, history, favourites, search):
// "到首页", "上一页", "下一页", "到尾页", then five number buttons "1" to "5"
// standing between "上一页" and "下一页", along the bottom of the page.
#include <string>
#include <vector>

#include "skin/skin_registry.h"

namespace gb {

inline constexpr int kFivePagerNavigation = 4;
inline constexpr int kFivePagerNumbers = 5;
inline constexpr int kFivePagerButtons = kFivePagerNavigation + kFivePagerNumbers;

// Button position 1 to 9 in page-window client coordinates.
Box fivePagerButtonBox(int position);

// Adds the nine buttons in position order with onClick as their click
// routine, painting each as it is added; returns their names. UI thread.
std::vector<std::string> addFivePager(WindowHandle window, const ControlRoutine& onClick);
// The same for a pager of another layout: the four navigation buttons, then
// numbers number buttons "1" on, button position p at boxOf(p).
std::vector<std::string> addPager(WindowHandle window, const ControlRoutine& onClick, Box (*boxOf)(int position),
                                  int numbers);

}  // namespace gb
