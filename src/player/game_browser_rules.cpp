/*
 * Lets a game page load only by the program's request or at its own normalised address, and
 * refuses windows and menus.
 */
#include "player/game_browser_rules.h"

#include "platform/web_address.h"

namespace gb {

bool gameMayNavigate(const platform::NavigationRequest& request, const GameRecord& game) {
  return request.programLoad || request.address == platform::normalisedWebAddress(game.address);
}

void onGameNewWindow(const std::string&, bool& cancel) { cancel = true; }

bool allowContextMenu() { return false; }

}  // namespace gb
