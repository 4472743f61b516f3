#pragma once
// The all-games page's pager as plain numbers: where each of its nine buttons
// leads. The five number buttons are fixed ("1" to "5"); the last page is
// whatever the site last reported, so without one "下一页" leads nowhere and
// "到尾页" to page 0.
#include <optional>
#include <string>

#include "pages/five_page_pager.h"

namespace gb {

inline constexpr int kAllPagerButtons = kFivePagerButtons;

// The page a click on pager button position (1 "到首页", 2 "上一页",
// 3 "下一页", 4 "到尾页", 5 to 9 the number buttons, whose caption is given)
// leads to, or nothing when the click does nothing. lastPage is the site's
// last-page text (empty: none known).
std::optional<int> allPagerTarget(int position, int current, const std::string& lastPage,
                                  const std::string& numberCaption);

}  // namespace gb
