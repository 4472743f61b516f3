#include "pages/all_games_pager.h"

#include "base/numbers.h"
#include "pages/newest_pager.h"

namespace gb {
std::optional<int> allPagerTarget(int position, int current, const std::string& lastPage,
                                  const std::string& numberCaption) {
  if (position < 1 || position > kAllPagerButtons) return std::nullopt;
  // The newest page's rule, with the last page as the site reported it.
  return pagerTarget(position, current, textToInteger(lastPage), numberCaption);
}

}  // namespace gb
