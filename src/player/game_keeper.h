#pragma once
// Keeps a copy of each Flash game the player starts from its site, for the
// next start (kept_games.h). Each download runs on a thread of its own, so
// the player never waits for one; it touches files only, never a window, so
// it may outlive the player window and the next game's start. A game whose
// download runs is not downloaded again meanwhile. At the end of the process
// the downloads still running are stopped and their threads joined.
#include "catalogue/game_record.h"

namespace gb {

// Starts keeping the game's movie from its address, unless a download of the
// same copy already runs. UI thread.
void keepGameInBackground(const GameRecord& game);

// Waits until every download started so far has ended (tests).
void waitForKeptGames();

// Stops every download under way and waits for its thread, as the end of
// the process does; later starts keep copies again. UI thread.
void stopKeptGames();

}  // namespace gb
