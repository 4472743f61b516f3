/*
 * Builds paths from a game's record; id and name are converted one by one before joining, so the
 * fixed '/' separators are left alone.
 */
#include "player/player_files.h"

#include "base/file_names.h"
#include "player/date_time_text.h"

namespace gb {

std::string screenshotCopyPath(const GameRecord& game, const WallTime& taken) {
  return "Pics/" + withFileNameCharacters(game.id) + "_" + withFileNameCharacters(game.name) + "_" +
         dateTimeText(taken) + ".Bmp";
}

std::string helpPagePath(const GameRecord& game) { return "Temp/Html/" + withFileNameCharacters(game.id) + ".Html"; }

}  // namespace gb
