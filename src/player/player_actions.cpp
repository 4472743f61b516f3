// The toolbar's small actions: favourites, share, replay and full screen.
// The screenshot and the help page have files of their own (screenshot.cpp,
// help_action.cpp).
#include "player/player_actions.h"

#include "base/wall_time.h"
#include "catalogue/game_record.h"
#include "catalogue/record_files.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window.h"
#include "player/share_text.h"
#include "skin/control_access.h"
#include "skin/message_box.h"

namespace gb {

void addFavourite(const GameRecord& game) {
  // A favourite that did not reach the disk is not confirmed as added.
  const bool written = addFavouriteEntry(game, nowSeconds());
  showMessageBox(std::string(written ? actionTexts.favouriteAdded : actionTexts.favouriteNotWritten), kButtonsOk);
}

void shareGame(const GameRecord& game) {
  platform::Backend& backend = platform::backend();
  backend.setClipboardText(shareText(game, playerSettings().downloadSite));
  backend.systemMessageBox(std::string(actionTexts.shareCopied), std::string(actionTexts.shareTitle));
}

// Blocked during a countdown like the help action; otherwise the restart
// shows the game as soon as it has loaded, without an advertisement.
void replayGame(const GameRecord& game) {
  playerSession().replay([&game] { startGame(game); });
}

void toggleFullScreen(const GameRecord&) { ControlAccess::maximizeWindow(playerWindow().window); }

}  // namespace gb
