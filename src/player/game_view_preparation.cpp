/*
 * Turns the setting's text into an on/off answer and, separately, asks the backend for a prepared
 * Flash browser, going by the settings passed in rather than the environment.
 */
#include "player/game_view_preparation.h"

#include <strings.h>

#include <cstdlib>
#include <string>

#include "base/host_settings.h"
#include "platform/platform.h"
#include "platform/web_address.h"
#include "player/player_state.h"
#include "player/player_window_parts.h"

namespace gb {

bool prepareGamesFrom(const char* setting) {
  if (!setting) return true;
  std::string text(setting);
  const auto first = text.find_first_not_of(" \t");
  // Blank text counts as on; without this return, substr would throw on npos.
  if (first == std::string::npos) return true;
  // For " Off ", first is 1 and last is 3, so three characters remain: "Off", which turns
  // preparation off.
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  for (const char* off : {"0", "off", "no", "false"})
    if (strcasecmp(text.c_str(), off) == 0) return false;
  return true;
}

bool prepareGamesSetting() { return prepareGamesFrom(std::getenv("GAMEBOX_PREPARE_GAMES")); }

void prepareGameView(const PlayerSettings& settings) {
  if (!settings.prepareGames) return;
  const std::string origin = platform::webOrigin(settings.catalogueSite);
  if (origin.empty()) return;  // no site the games could come from
  platform::backend().prepareFlashBrowser(dataPath(kGameWebDataFolder), origin);
}

}  // namespace gb
