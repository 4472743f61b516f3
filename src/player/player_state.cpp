/*
 * Holds the player's shared labels, settings and window handles as function-local statics, each
 * built on first call.
 */
#include "player/player_state.h"

namespace gb {

PlayerState& playerState() {
  static PlayerState state;
  return state;
}

PlayerSettings& playerSettings() {
  static PlayerSettings settings;
  return settings;
}

PlayerWindow& playerWindow() {
  static PlayerWindow window;
  return window;
}

}  // namespace gb
