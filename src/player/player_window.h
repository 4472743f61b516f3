#pragma once
// The player window: one reusable top-level window with the game, help and
// advertisement browsers, two status labels and the toolbar.
#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

// What every page does to play a game: the player window opens (or the open
// one is reused) and game starts in it. A new window opens beside the
// top-level window of opener (player_place.h); without one, at its designed
// place.
void openPlayer(const GameRecord& game, platform::WindowHandle opener = 0);

// Starts or restarts game, which becomes the player session's game: hides the
// game and help browsers, navigates the game browser, records the play and,
// unless skipAdOnce is set, prepares the advertisement.
void startGame(const GameRecord& game);

}  // namespace gb
