#include "pages/page_controls.h"

#include "skin/skin_lookup.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Runs change on the named control of the window; false when either is unknown.
template <class Record, class Change>
bool changeControl(WindowHandle window, const std::string& name, int (*find)(int, const std::string&),
                   std::vector<Record> ControlLists::*list, Change change) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return false;
    const int index = find(windowIndex, name);
    if (index == -1) return false;
    change((skinRegistry().at(windowIndex).controls.*list)[static_cast<std::size_t>(index - 1)]);
    return true;
  });
}

}  // namespace

bool setPictureFramed(WindowHandle window, const std::string& name, int framed) {
  return changeControl(window, name, &SkinLookup::findPicture, &ControlLists::pictures,
                       [framed](PictureBox& box) { box.framed = framed; });
}

bool setButtonTextColour(WindowHandle window, const std::string& name, Colour colour) {
  return changeControl(window, name, &SkinLookup::findButton, &ControlLists::buttons,
                       [colour](Button& button) { button.style.colourNormal = colour; });
}

Colour buttonTextColour(WindowHandle window, const std::string& name) {
  Colour colour = 0;
  changeControl(window, name, &SkinLookup::findButton, &ControlLists::buttons,
                [&colour](const Button& button) { colour = button.style.colourNormal; });
  return colour;
}

bool setTileFrame(WindowHandle window, const std::string& name, const TileFrame& frame) {
  return changeControl(window, name, &SkinLookup::findTile, &ControlLists::tiles, [&frame](Tile& tile) {
    tile.state = frame.state;
    tile.bordered = frame.bordered;
    tile.fillNormal = frame.fillNormal;
    tile.fillHover = frame.fillHover;
    tile.fillSelected = frame.fillSelected;
  });
}

void paintLabelNow(WindowHandle window, const std::string& name) {
  onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex != -1) SkinPainter::paintLabel(windowIndex, SkinLookup::findLabel(windowIndex, name));
  });
}

void paintButtonNow(WindowHandle window, const std::string& name) {
  onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex != -1) SkinPainter::paintButton(windowIndex, SkinLookup::findButton(windowIndex, name));
  });
}

void paintTileNow(WindowHandle window, const std::string& name) {
  onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex != -1) SkinPainter::paintTile(windowIndex, SkinLookup::findTile(windowIndex, name));
  });
}

Colour windowBackgroundColour(WindowHandle window) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    return windowIndex == -1 ? Colour{0} : skinRegistry().at(windowIndex).look.backgroundColour;
  });
}

bool isPictureFramed(int windowIndex, int position) {
  if (!skinRegistry().contains(windowIndex)) return false;
  const std::vector<PictureBox>& pictures = skinRegistry().at(windowIndex).controls.pictures;
  if (position < 1 || position > static_cast<int>(pictures.size())) return false;
  return pictures[static_cast<std::size_t>(position - 1)].framed == 1;
}

bool isTileBordered(int windowIndex, int position) {
  if (!skinRegistry().contains(windowIndex)) return false;
  const std::vector<Tile>& tiles = skinRegistry().at(windowIndex).controls.tiles;
  if (position < 1 || position > static_cast<int>(tiles.size())) return false;
  return tiles[static_cast<std::size_t>(position - 1)].bordered == 1;
}

}  // namespace gb
