#pragma once
// The player window: one reusable top-level window with the game, help and
// advertisement browsers, two status labels and the toolbar.
#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

// What every page does to play a game: the current game record becomes a copy
// of game, the player window opens (or the open one is reused) and the game starts.
void openPlayer(const GameRecord& game);

// Starts or restarts the current game: hides the game and help browsers,
// navigates the game browser, records the play and, unless skipAdOnce is
// set, prepares the advertisement.
void startGame();

// The question of the screenshot's save dialog: BMP files, "Bmp" appended to
// a name without an extension.
platform::SaveDialogSpec screenshotSaveDialog();

}  // namespace gb
