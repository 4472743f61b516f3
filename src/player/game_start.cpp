// startGame: every start of a game, from a page, a replay or a blocked
// navigation, reloads the game browser and counts as one play.
#include "catalogue/game_record.h"
#include "catalogue/record_files.h"
#include "player/advert_gate.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window.h"
#include "skin/control_access.h"

namespace gb {

void startGame() {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  backend.showWindow(handles.gameBrowser, false);
  backend.showWindow(handles.helpBrowser, false);
  // Only web addresses are navigated to; any other leaves the game browser
  // empty, and the gate still runs its course.
  backend.navigate(handles.gameBrowser, currentGameRecord().address);
  recordPlay();
  // The download-complete handler clears the flag once it has shown the game.
  if (playerState().skipAdOnce) return;
  ControlAccess::setLabelCaption(handles.window, playerState().statusLabel2,
                                 std::string(playerWindowTexts.loadingHint));
  prepareAdvert();
}

}  // namespace gb
