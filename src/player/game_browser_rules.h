#pragma once
// What the game browser may do: it stays on the game's own address (any other
// navigation, a frame's included, is cancelled and the game is reloaded
// without an advertisement), it opens no windows, and neither it nor the help
// browser shows a context menu. UI thread only.
#include <string>

#include "platform/platform.h"

namespace gb {

// About-to-navigate of the game browser. A navigation to the address of the
// session's game (compared in the browser's own form) goes ahead; any other is
// cancelled and the game restarts without an advertisement once this event
// has returned (a message posted to the player window, carrying the start it
// was asked in). A page that keeps navigating restarts the game at most
// PlayerSession::kRestartLimit times within kRestartSpanMs; beyond that its
// navigations are only cancelled and the game stays as it is.
void onGameNavigation(const platform::NavigationRequest& request, bool& cancel);

// What the player window does with the posted restart: nothing when another
// start came in the meantime (that game is not the one the page left).
void restartBlockedGame(std::uintptr_t postedAtStart);

// New-window of the game browser: always cancelled.
void onGameNewWindow(const std::string& address, bool& cancel);

// Context menu of the game and help browsers: always suppressed.
bool allowContextMenu();

}  // namespace gb
