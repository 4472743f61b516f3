#pragma once
// The game's saves window (saves_window.cpp): the toolbar's envelope picture
// and its caption "保存游戏" open it on the game the player shows.
#include "catalogue/game_record.h"

namespace gb {

// Lists the game's saves in a small skinned window with buttons to export
// them to a zip, import .sol files, zips or a folder, and delete them.
void showGameSaves(const GameRecord& game);

}  // namespace gb
