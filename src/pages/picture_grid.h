#pragma once
// The grid of 32 pictures that the newest and hot pages share: 4 rows of 8,
// each a framed picture box with a centred caption label under it (a pair
// of plain controls, not the skin engine's game tiles). The pages
// add the pictures in tile order, so a picture's position in the window's
// picture list is its tile number (1 to 32, row by row).
#include <string>
#include <vector>

#include "base/picture_bytes.h"
#include "skin/skin_registry.h"

namespace gb {

inline constexpr int kTileRows = 4;
inline constexpr int kTileColumns = 8;
inline constexpr int kTileCount = kTileRows * kTileColumns;

// The box of tile t's picture (1 to 32, row by row) in page-window client
// coordinates; its caption stands right under it.
Box tilePictureBox(int tile);

// Control names of the grid, in tile order.
struct PictureGrid {
  std::vector<std::string> pictures;
  std::vector<std::string> captions;
};

// Adds the 32 tiles, row by row, picture then caption: empty pictures with
// onPress as their press routine, the first inUse of them framed (in use),
// and empty captions. Nothing is painted. Any thread.
PictureGrid addPictureGrid(WindowHandle window, const ControlRoutine& onPress, int inUse = kTileCount);

// Removes the grid's pictures and captions from the page's controls (their
// pixels stay until the page is composed again). Any thread.
void removePictureGrid(WindowHandle window, const PictureGrid& grid);

}  // namespace gb
