#pragma once
// The question the screenshot action puts to the save dialog.
#include <filesystem>

#include "base/wall_time.h"
#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

// The save dialog of the player: bitmap files, ".Bmp" added to a bare name,
// opening in lastFolder (where the user saved the run's last screenshot)
// while it is a folder, else in the user's pictures folder, with the game's
// name and the date text of taken filled in.
platform::SaveDialogSpec screenshotSaveDialog(const GameRecord& game, const WallTime& taken,
                                              const std::filesystem::path& lastFolder);

}  // namespace gb
