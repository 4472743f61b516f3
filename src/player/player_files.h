#pragma once
// Where the player keeps its files under the data root: relative GBK paths
// with '/' separators. A game's id and name have the characters a file name
// may not hold replaced, so every file stays inside its folder.
#include <string>

#include "base/wall_time.h"
#include "catalogue/game_record.h"

namespace gb {

// "Pics/" + id + "_" + name + "_" + dateTimeText(taken) + ".Bmp".
std::string screenshotCopyPath(const GameRecord& game, const WallTime& taken);

// "Temp/Html/" + id + ".Html": the game's help page, built once.
std::string helpPagePath(const GameRecord& game);

// "Temp/Html/keyboard.png": the key pictures the help pages show.
inline constexpr const char* kKeyboardPicturePath = "Temp/Html/keyboard.png";

}  // namespace gb
