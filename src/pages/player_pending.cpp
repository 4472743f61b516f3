// FIXME: a stand-in for the player window's entry while the player is being
// built elsewhere; it only makes the chosen game the current game record.
// Delete this file when the player's own openPlayer arrives.
#include "catalogue/game_record.h"
#include "player/player_window.h"

namespace gb {

void openPlayer(const GameRecord& game) { currentGameRecord() = game; }

}  // namespace gb
