/*
 * Works out which pages the number buttons show and where a click leads, using only the numbers
 * and caption passed in, so nothing is kept between calls.
 */
#include "pages/newest_pager.h"

#include "base/numbers.h"

namespace gb {
namespace {

enum Position { kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

// The page shown on the first number button.
int windowStart(int current, int pageCount) {
  // With 20 pages the last window starts at 12: page 11 still gives 7 to 15, page 12 gives 12 to
  // 20. With 5 pages it starts at -3.
  const int lastStart = pageCount - kNumberButtons + 1;
  if (current >= 5 && current <= pageCount - kNumberButtons) return current - 4;  // middle
  if (current > pageCount - kNumberButtons) return lastStart;                     // end
  return 1;                                                                       // first
}

}  // namespace

std::array<NumberButton, kNumberButtons> numberButtons(int current, int pageCount) {
  std::array<NumberButton, kNumberButtons> buttons;
  const int start = windowStart(current, pageCount);
  for (int k = 0; k < kNumberButtons; ++k) {
    buttons[static_cast<std::size_t>(k)].page = start + k;
    // Without the lower bound, a current page of 0 could mark a blank button as current.
    buttons[static_cast<std::size_t>(k)].current = start + k == current && current >= 1;
  }
  return buttons;
}

std::string numberCaption(int page) { return page >= 1 ? integerToText(page) : std::string(); }

// Rounds up: 32 games give 1 page, 33 give 2.
int pageCountFor(int games) { return games <= 0 ? 0 : (games + kNewestGamesPerPage - 1) / kNewestGamesPerPage; }

std::optional<int> pagerTarget(int position, int current, int pageCount, const std::string& caption) {
  switch (position) {
    case kFirst:
      return 1;
    case kPrevious:
      return current < 2 ? std::nullopt : std::optional(current - 1);
    case kNext:
      return current >= pageCount ? std::nullopt : std::optional(current + 1);
    case kLast:
      return pageCount;
    default:
      break;
  }
  const bool numberButton = position > kNavigationButtons && position <= kNavigationButtons + kNumberButtons;
  if (!numberButton || caption.empty()) return std::nullopt;
  // The target comes from the caption, so the captions must be up to date before a click is
  // answered.
  return textToInteger(caption);
}

}  // namespace gb
