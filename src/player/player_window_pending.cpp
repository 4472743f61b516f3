// FIXME: stands in for the player window's startGame until that file joins
// this branch; delete it then. It does only the part of a start that the
// action tests watch: one navigation of the game browser to the game.
#include "catalogue/game_record.h"
#include "player/player_state.h"
#include "player/player_window.h"

namespace gb {

void startGame() { platform::backend().navigate(playerWindow().gameBrowser, currentGameRecord().address); }

}  // namespace gb
