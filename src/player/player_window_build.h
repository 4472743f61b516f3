#pragma once
// The creation steps of the player window, run once on a new window: its
// caption (from the first game it opens for), its skin, the game browser
// (hidden), the stopped countdown timer, the status labels, the seven
// toolbar pictures and the six caption labels.
#include <cstdint>
#include <functional>

#include "catalogue/game_record.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "skin/skin_registry.h"

namespace gb {

// What the player gives the window it builds.
struct PlayerWindowParts {
  platform::BrowserEvents gameEvents;  // the game browser's
  bool takePrepared = false;           // the game browser takes the prepared game view
  ControlRoutine pictureRoutine, captionRoutine;  // the toolbar's
  // The window's keys while the game has them; true for a key used.
  std::function<bool(std::uintptr_t key, std::intptr_t modifiers)> onKey;
};

struct BuiltPlayerWindow {
  platform::WindowHandle gameBrowser = 0;
  PlayerLabels labels;
};

BuiltPlayerWindow buildPlayerWindow(platform::WindowHandle window, const GameRecord& firstGame,
                                    const PlayerWindowParts& parts);

}  // namespace gb
