#pragma once
// How a page's tiles show games: the picture grid of the newest and hot
// pages (a framed picture with its caption under it) or the skin engine's
// game tiles of the eight-tile pages (picture and three texts).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture_bytes.h"
#include "catalogue/game_record.h"
#include "pages/picture_grid.h"

namespace gb {

// How a fill replaces the tiles.
enum class TileReplacement {
  EmptyFirst,   // every tile empties as the fill begins
  InTileOrder,  // a tile shows its old game until its new one comes; the tiles left over empty at the end
};

// What a page's tiles are. UI thread.
struct TileKind {
  int count = 0;
  std::function<void(WindowHandle, int slot, const GameRecord&, const PictureBytes&)> show{};
  std::function<void(WindowHandle, int slot)> empty{};
  TileReplacement replacement = TileReplacement::InTileOrder;
  // Decodes a thumbnail for the tile of slot at the size it is drawn at,
  // before show gets it. The thread that fetched it; empty: nothing.
  std::function<void(int slot, const PictureBytes&)> prepare{};
};

// The three lines of a game tile.
struct GameTileTexts {
  std::string first, second, third;
};

// count game tiles, named in slot order in names (filled once the page is
// built). A tile in use shows the game's picture and the texts given of it,
// bordered, white, light grey under the mouse and not selected; an empty one
// melts into the page: no border (so it ignores clicks), no picture or texts,
// fills of the page's background colour, its state kept.
// boxOf: where slot's tile stands, so that its thumbnail is decoded at the
// size drawn before it is shown.
TileKind gameTiles(int count, const std::vector<std::string>& names,
                   std::function<GameTileTexts(const GameRecord&)> texts, Box (*boxOf)(int slot) = nullptr);

// Adds count empty game tiles, slot s at boxOf(s), with onClick as their
// click routine; returns their names in slot order. UI thread.
std::vector<std::string> addGameTiles(WindowHandle window, int count, Box (*boxOf)(int slot),
                                      const ControlRoutine& onClick);

// The 32 tiles of grid: a tile shows the game's picture, framed, and its
// name cut to whole characters (tileCaption); an empty one is unframed,
// without picture or caption.
TileKind pictureGridTiles(const PictureGrid& grid, TileReplacement replacement);

// The caption under a picture-grid tile: the first 12 bytes of the game's
// name; a two-byte character that would not fit whole is left out, so a
// caption never ends in half a character.
inline constexpr int kTileCaptionBytes = 12;
std::string tileCaption(std::string_view name);

}  // namespace gb
