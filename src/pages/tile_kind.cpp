/*
 * Builds the callbacks through which a page shows, empties and prepares its tiles, one set for the
 * skin engine's game tiles and one for framed pictures with captions. Slots count from 1 and the
 * lists of control names from 0, so lookups shift by one. The callbacks hold references to the
 * page's names or grid, not copies, so these must outlive the TileKind.
 */
#include "pages/tile_kind.h"

#include <utility>

#include "base/gbk_chars.h"
#include "pages/page_controls.h"
#include "skin/control_access.h"
#include "skin/picture_preparation.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

void showGameTile(WindowHandle window, const std::string& name, const PictureBytes& picture,
                  const GameTileTexts& texts) {
  setTileLook(window, name, {.state = kStateNormal});
  ControlAccess::setTilePicture(window, name, picture);
  ControlAccess::setTileTexts(window, name, texts.first, texts.second, texts.third);
}

// The window's background colour (its look's, after the engine's defaults).
Colour backgroundColour(WindowHandle window) {
  // The window is looked up and its colour read in one call on the UI thread, so the index is used
  // as soon as it is found. An index of -1, no such window, gives the default colour.
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    return windowIndex == -1 ? kDefaultBackgroundColour : skinRegistry().at(windowIndex).look.backgroundColour;
  });
}

void emptyGameTile(WindowHandle window, const std::string& name) {
  const Colour background = backgroundColour(window);
  // All three fills take the page's colour, so the tile stays invisible under the mouse and when
  // selected. The colour is read at each emptying, so a changed background is picked up.
  setTileLook(window, name,
              {.bordered = 0, .fillNormal = background, .fillHover = background, .fillSelected = background,
               .focusable = 0});
  ControlAccess::setTilePicture(window, name, {});
  ControlAccess::setTileTexts(window, name, {}, {}, {});
  paintTileNow(window, name);
}

// Tile t of the grid in use (framed) with the picture and caption, or not in
// use: unframed, without picture or caption. Each is repainted.
void setPictureTile(WindowHandle window, const PictureGrid& grid, int tile, int framed, const PictureBytes& picture,
                    const std::string& caption) {
  // framed doubles as the focusable flag, so a tile not in use cannot take the focus.
  const auto at = static_cast<std::size_t>(tile - 1);
  setPictureFramed(window, grid.pictures.at(at), framed);
  setPictureFocusable(window, grid.pictures.at(at), framed);
  ControlAccess::setPicture(window, grid.pictures.at(at), picture);
  ControlAccess::setLabelCaption(window, grid.captions.at(at), caption);
}

}  // namespace

TileKind gameTiles(int count, const std::vector<std::string>& names,
                   std::function<GameTileTexts(const GameRecord&)> texts, Box (*boxOf)(int slot)) {
  // Resolved when a callback runs, so names may still be empty when gameTiles is called. at()
  // throws for slot 0 or a slot past the list instead of reading outside it.
  const auto name = [&names](int slot) -> const std::string& { return names.at(static_cast<std::size_t>(slot - 1)); };
  return {.count = count,
          .show = [name, texts = std::move(texts)](WindowHandle window, int slot, const GameRecord& game,
                                                   const PictureBytes& picture) {
            showGameTile(window, name(slot), picture, texts(game));
          },
          .empty = [name](WindowHandle window, int slot) { emptyGameTile(window, name(slot)); },
          .prepare = boxOf ? std::function<void(int, const PictureBytes&)>(
                                 [boxOf](int slot, const PictureBytes& picture) {
                                   prepareTilePicture(picture, boxOf(slot));
                                 })
                           : nullptr};
}

std::vector<std::string> addGameTiles(WindowHandle window, int count, Box (*boxOf)(int slot),
                                      const ControlRoutine& onClick) {
  std::vector<std::string> names;
  // Appending in slot order puts slot s at index s - 1, where gameTiles looks for it.
  for (int slot = 1; slot <= count; ++slot)
    names.push_back(SkinManager::addTile(window, boxOf(slot), {}, {}, {}, {}, {.onClick = onClick}));
  return names;
}

std::string tileCaption(std::string_view name) {
  std::size_t end = 0;
  while (end < name.size()) {
    // With 11 single-byte characters before a two-byte one, end is 11 and next 13, over the limit
    // of 12, so 11 bytes stay; six two-byte characters end at exactly 12 and all stay.
    const std::size_t next = end + gbkCharLength(name, end);
    if (next > static_cast<std::size_t>(kTileCaptionBytes)) break;
    end = next;
  }
  return std::string(name.substr(0, end));
}

TileKind pictureGridTiles(const PictureGrid& grid, TileReplacement replacement) {
  return {.count = kTileCount,
          .show = [&grid](WindowHandle window, int slot, const GameRecord& game, const PictureBytes& picture) {
            setPictureTile(window, grid, slot, 1, picture, tileCaption(game.name));
          },
          .empty = [&grid](WindowHandle window, int slot) { setPictureTile(window, grid, slot, 0, {}, {}); },
          .replacement = replacement,
          .prepare = [](int slot, const PictureBytes& picture) {
            preparePictureBoxPicture(picture, tilePictureBox(slot), true);
          }};
}

}  // namespace gb
