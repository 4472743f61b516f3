#include "player/game_browser_rules.h"

#include "catalogue/game_record.h"
#include "platform/web_address.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/player_window.h"
#include "player/player_window_parts.h"

namespace gb {

void onGameNavigation(const platform::NavigationRequest& request, bool& cancel) {
  // The browser reports addresses normalised (host case, escapes), so the
  // game's own address is compared in that form: the reload must not be
  // taken for a foreign navigation, or the game would restart forever.
  PlayerSession& session = playerSession();
  if (request.address == platform::normalisedWebAddress(session.game().address)) return;
  cancel = true;
  if (!session.allowRestart()) return;
  // Restarting navigates this very browser; that waits until the browser has
  // finished with the event that is being answered.
  platform::backend().postMessage(playerWindow().window, kRestartGameMessage,
                                  static_cast<std::uintptr_t>(session.startNumber()), 0);
}

void restartBlockedGame(std::uintptr_t postedAtStart) {
  PlayerSession& session = playerSession();
  session.restartPosted(static_cast<StartNumber>(postedAtStart), [&session] { startGame(session.game()); });
}

void onGameNewWindow(const std::string&, bool& cancel) { cancel = true; }

bool allowContextMenu() { return false; }

}  // namespace gb
