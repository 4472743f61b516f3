#include "pages/all_games_pager.h"

#include "base/numbers.h"

namespace gb {
namespace {

enum Position { kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

}  // namespace

std::optional<int> allPagerTarget(int position, int current, const std::string& lastPage,
                                  const std::string& numberCaption) {
  const int last = textToInteger(lastPage);
  switch (position) {
    case kFirst:
      return 1;
    case kPrevious:
      return current < 2 ? std::nullopt : std::optional(current - 1);
    case kNext:
      return current >= last ? std::nullopt : std::optional(current + 1);
    case kLast:
      return last;
    default:
      break;
  }
  if (position <= kAllNavigationButtons || position > kAllPagerButtons) return std::nullopt;
  return textToInteger(numberCaption);
}

}  // namespace gb
