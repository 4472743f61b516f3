/*
 * Builds rows of pager buttons and works out which page a click leads to. Navigation clicks are
 * resolved from the current page and the page count, number clicks from the caption the button
 * carries, so a sliding row needs only new captions for its clicks to follow. Positions count from
 * 1 in the order addPager adds the buttons, navigation first.
 */
#include "pages/pagers.h"

#include "base/numbers.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

enum Position { kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

// The page shown on the newest pager's first number button.
int windowStart(int current, int pageCount) {
  // Of 20 pages this is 12, so the nine buttons end on 20; of 5 pages it is -3, and numberCaption
  // leaves the buttons below page 1 blank.
  const int lastStart = pageCount - kNumberButtons + 1;
  // Page 7 of 20 starts the row at 3, which puts 7 on the fifth button.
  if (current >= 5 && current <= pageCount - kNumberButtons) return current - 4;  // middle
  if (current > pageCount - kNumberButtons) return lastStart;                     // end
  return 1;                                                                       // first
}

}  // namespace

std::optional<int> pagerTarget(int position, int current, int pageCount, const std::string& caption) {
  switch (position) {
    case kFirst:
      return 1;
    case kPrevious:
      // A current page of 0, before anything was shown, also leads nowhere.
      return current < 2 ? std::nullopt : std::optional(current - 1);
    case kNext:
      return current >= pageCount ? std::nullopt : std::optional(current + 1);
    case kLast:
      return pageCount;
    default:
      break;
  }
  const bool numberButton = position > kNavigationButtons && position <= kNavigationButtons + kNumberButtons;
  // A blank number button has no page behind it, so its click does nothing.
  if (!numberButton || caption.empty()) return std::nullopt;
  return textToInteger(caption);
}

std::vector<std::string> addPager(WindowHandle window, const ControlRoutine& onClick, Box (*boxOf)(int position),
                                  int numbers) {
  const std::array<std::string_view, kNavigationButtons> navigation{pagerCaptions.first, pagerCaptions.previous,
                                                                    pagerCaptions.next, pagerCaptions.last};
  std::vector<std::string> buttons;
  for (int position = 1; position <= kNavigationButtons + numbers; ++position) {
    const std::string caption = position <= kNavigationButtons
                                    ? std::string(navigation[static_cast<std::size_t>(position - 1)])
                                    : integerToText(position - kNavigationButtons);
    buttons.push_back(SkinManager::addButton(window, boxOf(position), caption, {.onClick = onClick}));
    paintButtonNow(window, buttons.back());
  }
  return buttons;
}

Box fivePagerButtonBox(int position) {
  constexpr int kTop = 438;
  constexpr std::array<int, kNavigationButtons> kNavigationLefts{125, 230, 616, 721};
  if (position <= kNavigationButtons)
    return {kNavigationLefts.at(static_cast<std::size_t>(position - 1)), kTop, 70, 25};
  // Positions 5 to 9 start at 333, 388, 443, 498 and 553, between the previous button's right edge
  // at 300 and the next button at 616.
  return {278 + 55 * (position - kNavigationButtons), kTop, 30, 25};
}

std::vector<std::string> addFivePager(WindowHandle window, const ControlRoutine& onClick) {
  return addPager(window, onClick, fivePagerButtonBox, kFivePagerNumbers);
}

std::array<NumberButton, kNumberButtons> numberButtons(int current, int pageCount) {
  std::array<NumberButton, kNumberButtons> buttons;
  const int start = windowStart(current, pageCount);
  for (int k = 0; k < kNumberButtons; ++k) {
    buttons[static_cast<std::size_t>(k)].page = start + k;
    // With no pages and current 0 the row runs from -8 to 0; the second test keeps the button for
    // 0 from being marked.
    buttons[static_cast<std::size_t>(k)].current = start + k == current && current >= 1;
  }
  return buttons;
}

std::string numberCaption(int page) { return page >= 1 ? integerToText(page) : std::string(); }

// Rounds up: 32 games need 1 page, 33 need 2.
int pageCountFor(int games) { return games <= 0 ? 0 : (games + kNewestGamesPerPage - 1) / kNewestGamesPerPage; }

}  // namespace gb
