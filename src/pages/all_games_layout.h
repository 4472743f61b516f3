#pragma once
// Where the all-games page's controls stand, in page-window client pixels:
// the frame at the left, ten category buttons across the top, eight tiles in
// four rows of two, and the pager along the bottom (five_page_pager.h).
#include "skin/skin_registry.h"

namespace gb {

inline constexpr int kAllTileRows = 4;
inline constexpr int kAllTileColumns = 2;
inline constexpr int kAllTileCount = kAllTileRows * kAllTileColumns;

inline constexpr Box kAllFrameBox{5, 5, 110, 457};

// Category button c (1 to 10, in the order of the category table).
Box allCategoryButtonBox(int c);
// Tile t (1 to 8, row by row).
Box allTileBox(int t);

}  // namespace gb
