#pragma once
// The game's saves window (saves_window.cpp): the toolbar's envelope picture
// and its caption "保存游戏" open it on the game the player shows.
namespace gb {

class Player;

// Lists the saves of the player's game in a small skinned window with
// buttons to export them to a zip, import .sol files, zips or a folder, and
// delete them. The window acts on the game shown when it opened.
void showGameSaves(Player& player);

}  // namespace gb
