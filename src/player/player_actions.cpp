// The toolbar's small actions: favourites, share, replay and full screen.
// The screenshot and the help page have files of their own (screenshot.cpp,
// help_action.cpp).
#include "player/player_actions.h"

#include "base/wall_time.h"
#include "catalogue/game_record.h"
#include "catalogue/record_files.h"
#include "player/player.h"
#include "player/player_layout.h"
#include "player/player_texts.h"
#include "platform/messages.h"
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

namespace {

// The browsers cover the window or go back at once: a window that already
// had the screen's size (maximised on a screen without panels) hears of no
// size change.
void setPlayerFullScreen(const Player& player, bool on) {
  ControlAccess::setFullScreen(player.window().window, on ? 1 : 0);
  layoutPlayerWindow(player.window());
}

}  // namespace

void toggleFullScreen(Player& player) {
  const platform::WindowHandle window = player.window().window;
  if (ControlAccess::isMaximised(window))
    setPlayerFullScreen(player, true);
  else
    ControlAccess::maximizeWindow(window);
}

bool fullScreenKey(Player& player, std::uintptr_t key, std::intptr_t modifiers) {
  namespace k = msg::key;
  if ((modifiers & (k::Control | k::Alt | k::Shift)) != 0) return false;
  const bool full = ControlAccess::isFullScreen(player.window().window);
  if (key == k::F11 || (key == k::Escape && full)) {
    if ((modifiers & k::Repeat) == 0) setPlayerFullScreen(player, !full);
    return true;
  }
  return false;
}

}  // namespace gb
