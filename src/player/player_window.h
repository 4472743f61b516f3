#pragma once
// The player window: one reusable top-level window with the game, help and
// advertisement browsers, two status labels and the toolbar.
#include "catalogue/game_record.h"

namespace gb {

// What every page does to play a game: the player window opens (or the open
// one is reused) and game starts in it.
void openPlayer(const GameRecord& game);

// Starts or restarts game, which becomes the player session's game: hides the
// game and help browsers, navigates the game browser, records the play and,
// unless skipAdOnce is set, prepares the advertisement.
void startGame(const GameRecord& game);

}  // namespace gb
