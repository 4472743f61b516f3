/*
 * Computes the tile boxes from a fixed pitch and adds or removes the whole grid in one call on the
 * UI thread, handing back the control names that removal later needs.
 */
#include "pages/picture_grid.h"

#include "pages/page_controls.h"
#include "skin/skin_manager.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Picture and caption take 100 of the 105 row pitch, leaving 5 pixels before the next row.
constexpr int kColumnPitch = 100, kRowPitch = 105, kMargin = 10;
constexpr int kPictureWidth = 77, kPictureHeight = 80, kCaptionHeight = 20;

// Tiles count from 1 but columns and rows from 0: tile 10 is column 1, row 1, so its picture
// starts at (110, 115).
int column(int tile) { return (tile - 1) % kTileColumns; }
int row(int tile) { return (tile - 1) / kTileColumns; }

Box tileCaptionBox(int tile) {
  return {column(tile) * kColumnPitch + kMargin, row(tile) * kRowPitch + kMargin + kPictureHeight, kPictureWidth,
          kCaptionHeight};
}

}  // namespace

Box tilePictureBox(int tile) {
  return {column(tile) * kColumnPitch + kMargin, row(tile) * kRowPitch + kMargin, kPictureWidth, kPictureHeight};
}

PictureGrid addPictureGrid(WindowHandle window, const ControlRoutine& onPress, int inUse) {
  return onUiThread([&] {
    PictureGrid grid;
    for (int tile = 1; tile <= kTileCount; ++tile) {
      // Tiles past inUse are still added, unframed and unfocusable, so list positions keep
      // matching tile numbers.
      grid.pictures.push_back(SkinManager::addPicture(window, tilePictureBox(tile), {},
                                                      {.onPress = onPress, .framed = tile <= inUse ? 1 : 0, .focusable = tile <= inUse ? 1 : 0}));
      grid.captions.push_back(SkinManager::addLabel(window, tileCaptionBox(tile), {}, {.centred = 1}));
    }
    return grid;
  });
}

void removePictureGrid(WindowHandle window, const PictureGrid& grid) {
  onUiThread([&] {
    for (const std::string& name : grid.pictures) removeControl(window, name);
    for (const std::string& name : grid.captions) removeControl(window, name);
  });
}

}  // namespace gb
