// Left-button releases: the release stages in a fixed order (title buttons,
// buttons, picture boxes, tiles, labels); the first stage with an element
// under the point ends the search. A release fires what lies under it even
// when the press was elsewhere (the mouse is not captured).
//
// The title-button and button loops run routines that may close the window
// or rebuild its lists, so they find the window afresh before every element
// and stop once it is gone or the list has become shorter.
#include "skin/mouse_input.h"
#include "skin/open_window.h"
#include "skin/skin_painter.h"
#include "skin/skin_window_proc.h"

namespace gb {

namespace {

SkinWindow& windowAt(int windowIndex) { return skinRegistry().at(windowIndex); }

struct StageResult {
  bool handled = false;
  int windowIndex = -1;  // -1: a routine took the window away
};

// The button under the point is drawn normal again before its action runs,
// since a minimised window would otherwise come back showing it pressed. Boxes
// count their edges as inside, so neighbouring buttons share a column: there
// the first of them takes the release and the other only goes back to normal.
StageResult releaseTitleButtons(WindowHandle hwnd, int windowIndex, int x, int y) {
  bool handled = false;
  for (int number = kMinimizeButton; number <= kCloseButton; ++number) {
    windowIndex = recheckWindow(hwnd, windowIndex);
    if (windowIndex == -1) return {true, -1};
    TitleButton& button = windowAt(windowIndex).titleButton(number);
    if (!handled && button.state != kStateHidden && button.box.contains(x, y)) {
      handled = true;
      button.state = kStateNormal;
      SkinPainter::paintTitleButton(windowIndex, number);
      titleButtonAction(windowIndex, number, 0);
    } else if (button.state == kStateHover || button.state == kStatePressed) {
      button.state = kStateNormal;
      SkinPainter::paintTitleButton(windowIndex, number);
    }
  }
  return {handled, recheckWindow(hwnd, windowIndex)};
}

// A button under the point takes the release; unless it is disabled it is
// drawn normal and its click routine runs.
StageResult releaseButtons(WindowHandle hwnd, int windowIndex, int x, int y) {
  bool handled = false;
  for (int i = 1;; ++i) {
    windowIndex = recheckWindow(hwnd, windowIndex);
    if (windowIndex == -1) return {true, -1};
    std::vector<Button>& buttons = windowAt(windowIndex).controls.buttons;
    if (i > static_cast<int>(buttons.size())) break;
    Button& button = buttons[static_cast<std::size_t>(i - 1)];
    if (button.box.contains(x, y)) {
      handled = true;
      if (button.state == kStateDisabled) continue;
      button.state = kStateNormal;
      const ControlRoutine onClick = button.onClick;
      SkinPainter::paintButton(windowIndex, i);
      onClick(windowIndex, i, 0);
    } else if (button.state == kStateHover || button.state == kStatePressed) {
      button.state = kStateNormal;
      SkinPainter::paintButton(windowIndex, i);
    }
  }
  return {handled, windowIndex};
}

// A release over a picture that takes the mouse ends a drag.
bool releasePictures(int windowIndex, int x, int y) {
  for (const PictureBox& picture : windowAt(windowIndex).controls.pictures) {
    if (picture.mouseTransparent == 1 || !picture.box.contains(x, y)) continue;
    windowAt(windowIndex).drag = {0, {x, y}};
    return true;
  }
  return false;
}

// Every tile in state 2 other than the one at index goes back to 0.
void deselectOtherTiles(int windowIndex, int index) {
  const int count = static_cast<int>(windowAt(windowIndex).controls.tiles.size());
  for (int i = 1; i <= count; ++i) {
    Tile& tile = windowAt(windowIndex).controls.tiles[static_cast<std::size_t>(i - 1)];
    if (i == index || tile.state != kStateSelected) continue;
    tile.state = kStateNormal;
    SkinPainter::paintTile(windowIndex, i);
  }
}

// The first tile under the point is selected (selectTile).
StageResult releaseTiles(WindowHandle hwnd, int windowIndex, int x, int y) {
  const std::vector<Tile>& tiles = windowAt(windowIndex).controls.tiles;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i].box.contains(x, y)) continue;
    return {true, selectTile(hwnd, windowIndex, static_cast<int>(i) + 1)};
  }
  return {false, windowIndex};
}

// The first label under the point that takes the mouse has its click routine called.
StageResult releaseLabels(int windowIndex, int x, int y) {
  const std::vector<Label>& labels = windowAt(windowIndex).controls.labels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i].mouseTransparent == 1 || !labels[i].box.contains(x, y)) continue;
    const ControlRoutine onClick = labels[i].onClick;
    onClick(windowIndex, static_cast<int>(i) + 1, 0);
    return {true, windowIndex};
  }
  return {false, windowIndex};
}

}  // namespace

// The tile is selected and its click routine runs; the tile that was
// selected before goes back to normal. Selecting the selected tile again
// does nothing.
int selectTile(WindowHandle hwnd, int windowIndex, int index) {
  Tile& tile = windowAt(windowIndex).controls.tiles.at(static_cast<std::size_t>(index - 1));
  if (tile.state == kStateSelected) return windowIndex;
  tile.state = kStateSelected;
  const ControlRoutine onClick = tile.onClick;
  onClick(windowIndex, index, 0);
  windowIndex = recheckWindow(hwnd, windowIndex);
  if (windowIndex == -1) return -1;
  if (index <= static_cast<int>(windowAt(windowIndex).controls.tiles.size())) SkinPainter::paintTile(windowIndex, index);
  deselectOtherTiles(windowIndex, index);
  return windowIndex;
}

int handleRelease(const MouseEvent& event) {
  const WindowHandle hwnd = event.hwnd;
  const int x = event.x, y = event.y;
  if (StageResult r = releaseTitleButtons(hwnd, event.windowIndex, x, y); r.handled || r.windowIndex == -1)
    return r.windowIndex;
  if (StageResult r = releaseButtons(hwnd, event.windowIndex, x, y); r.handled || r.windowIndex == -1)
    return r.windowIndex;
  const int windowIndex = recheckWindow(hwnd, event.windowIndex);
  if (windowIndex == -1) return -1;
  if (releasePictures(windowIndex, x, y)) return windowIndex;
  if (StageResult r = releaseTiles(hwnd, windowIndex, x, y); r.handled) return r.windowIndex;
  // A label's routine may close the window; the procedure's tail finds out.
  return releaseLabels(windowIndex, x, y).windowIndex;
}

}  // namespace gb
