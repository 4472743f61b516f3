// The toolbar's small actions: favourites, share, replay and full screen.
// The screenshot and the help page have files of their own (screenshot.cpp,
// help_action.cpp).
#include "player/player_actions.h"

#include "base/wall_time.h"
#include "catalogue/game_record.h"
#include "catalogue/record_files.h"
#include "player/player.h"
#include "player/player_texts.h"
#include "player/share_text.h"
#include "skin/control_access.h"
#include "skin/message_box.h"

namespace gb {

void addFavourite(Player& player) {
  // A favourite that did not reach the disk is not confirmed as added.
  const bool written = addFavouriteEntry(player.game(), nowSeconds());
  showMessageBox(std::string(written ? actionTexts.favouriteAdded : actionTexts.favouriteNotWritten), kButtonsOk);
}

void shareGame(Player& player) {
  platform::Backend& backend = platform::backend();
  backend.setClipboardText(shareText(player.game(), player.settings().downloadSite));
  backend.systemMessageBox(std::string(actionTexts.shareCopied), std::string(actionTexts.shareTitle));
}

// Blocked during a countdown like the help action; otherwise the restart
// shows the game as soon as it has loaded, without an advertisement.
void replayGame(Player& player) { player.send(event::ReplayPressed{}); }

void toggleFullScreen(Player& player) { ControlAccess::maximizeWindow(player.window().window); }

}  // namespace gb
