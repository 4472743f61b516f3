#pragma once
// The creation steps of the player window, run once on a new window: its
// caption (from the first game it opens for), its skin, the game browser (hidden), the stopped countdown timer,
// the status labels, the seven toolbar pictures and the six caption labels.
// The handles and control names go into playerWindow() and playerState().
#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

void buildPlayerWindow(platform::WindowHandle window, const GameRecord& firstGame);

}  // namespace gb
