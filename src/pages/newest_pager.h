#pragma once
// The newest page's pager as plain numbers: which pages the nine number
// buttons show for the current page, and where a pager button leads.
#include <array>
#include <optional>
#include <string>

namespace gb {

inline constexpr int kNumberButtons = 9;
inline constexpr int kNavigationButtons = 4;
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

// The page a click on pager button position (1 to 4 navigation, 5 to 13 the
// number buttons, whose caption is given) leads to, or nothing when the click
// does nothing.
std::optional<int> pagerTarget(int position, int current, int pageCount, const std::string& numberCaption);

}  // namespace gb
