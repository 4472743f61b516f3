#pragma once
// What the game browser may do: it stays on the game's own address (any other
// navigation, a frame's included, is cancelled and the game is reloaded
// without an advertisement, player_session.h), it opens no windows, and
// neither it nor the help browser shows a context menu.
#include <string>

#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

// A navigation of the game browser that goes ahead: the program's own load
// of the game, in whatever form the browser wrote its address, or one to
// the game's own address (compared in the browser's form: a reload must
// not be taken for a foreign navigation, or the game would restart
// forever).
[[nodiscard]] bool gameMayNavigate(const platform::NavigationRequest& request, const GameRecord& game);

// New-window of the game browser: always cancelled.
void onGameNewWindow(const std::string& address, bool& cancel);

// Context menu of the game and help browsers: always suppressed.
bool allowContextMenu();

}  // namespace gb
