/*
 * Turns 1-based control positions into boxes, category lefts from a table and tile places by
 * arithmetic.
 */
#include "pages/all_games_layout.h"

#include <array>

namespace gb {
namespace {

constexpr std::array<int, 10> kCategoryLefts{125, 195, 265, 335, 405, 475, 545, 615, 685, 751};

}  // namespace

Box allCategoryButtonBox(int c) { return {kCategoryLefts.at(static_cast<std::size_t>(c - 1)), 5, 40, 25}; }

// Tile 4 is row 1, column 1: left 465, top 135.
Box allTileBox(int t) {
  const int row = (t - 1) / kAllTileColumns, column = (t - 1) % kAllTileColumns;
  return {column * 340 + 125, row * 100 + 35, 326, 90};
}

}  // namespace gb
