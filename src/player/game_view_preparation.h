#pragma once
// The prepared game view: made once the main window has its newest tiles and
// the program is idle, it runs the Flash player before any click, so that a
// Flash game of the catalogue's origin starts in it within a second instead
// of the player's start-up of several seconds. The player window's game
// browser takes it and gives it back when the window closes. Small machines
// turn it off ($GAMEBOX_PREPARE_GAMES=0): every start is then a cold one.
#include "player/player_state.h"

namespace gb {

// The setting's text (unset: on). "0", "off", "no" and "false" (any case,
// spaces around ignored) turn the preparation off.
[[nodiscard]] bool prepareGamesFrom(const char* setting);
// $GAMEBOX_PREPARE_GAMES.
[[nodiscard]] bool prepareGamesSetting();

// Asks the backend for the game browser's prepared view, under the origin of
// the catalogue site, unless the settings turn preparation off. UI thread.
void prepareGameView(const PlayerSettings& settings);

}  // namespace gb
