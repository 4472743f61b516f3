#include "player/game_browser_rules.h"

#include "catalogue/game_record.h"
#include "platform/web_address.h"
#include "player/player_state.h"
#include "player/player_window.h"
#include "player/player_window_parts.h"

namespace gb {

void onGameNavigation(const platform::NavigationRequest& request, bool& cancel) {
  // The browser reports addresses normalised (host case, escapes), so the
  // game's own address is compared in that form: the reload must not be
  // taken for a foreign navigation, or the game would restart forever.
  if (request.address == platform::normalisedWebAddress(currentGameRecord().address)) return;
  cancel = true;
  playerState().skipAdOnce = true;
  // Restarting navigates this very browser; that waits until the browser has
  // finished with the event that is being answered.
  platform::backend().postMessage(playerWindow().window, kRestartGameMessage, 0, 0);
}

void restartBlockedGame() {
  // Set again: a download that completed while the restart waited has
  // cleared it, and the restart must still show no advertisement.
  playerState().skipAdOnce = true;
  startGame();
}

void onGameNewWindow(const std::string&, bool& cancel) { cancel = true; }

bool allowContextMenu() { return false; }

}  // namespace gb
