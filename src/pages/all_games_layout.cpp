#include "pages/all_games_layout.h"

#include <array>

#include "pages/all_games_pager.h"

namespace gb {
namespace {

constexpr std::array<int, 10> kCategoryLefts{125, 195, 265, 335, 405, 475, 545, 615, 685, 751};
// The navigation buttons in their list order; the number buttons stand
// between "上一页" and "下一页".
constexpr std::array<int, kAllNavigationButtons> kNavigationLefts{125, 230, 616, 721};
constexpr int kPagerTop = 438;

}  // namespace

Box allCategoryButtonBox(int c) { return {kCategoryLefts.at(static_cast<std::size_t>(c - 1)), 5, 40, 25}; }

Box allTileBox(int t) {
  const int row = (t - 1) / kAllTileColumns, column = (t - 1) % kAllTileColumns;
  return {column * 340 + 125, row * 100 + 35, 326, 90};
}

Box allPagerButtonBox(int position) {
  if (position <= kAllNavigationButtons)
    return {kNavigationLefts.at(static_cast<std::size_t>(position - 1)), kPagerTop, 70, 25};
  const int k = position - kAllNavigationButtons;
  return {333 + (k - 1) * 55, kPagerTop, 30, 25};
}

}  // namespace gb
