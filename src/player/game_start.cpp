// startGame: every start of a game, from a page, a replay or a blocked
// navigation, reloads the game browser and counts as one play.
#include "catalogue/game_record.h"
#include "catalogue/kept_games.h"
#include "base/wall_time.h"
#include "catalogue/record_files.h"
#include "platform/web_address.h"
#include "player/advert_gate.h"
#include "player/game_keeper.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window.h"
#include "skin/control_access.h"

namespace gb {
namespace {

// A Flash game with a whole kept copy plays from it, the network untouched;
// any other Flash game plays from its site while, when the program keeps
// copies, a copy is kept for its next start. Only web addresses are navigated
// to; any other leaves the game browser empty, and the gate still runs its
// course.
void sendGameBrowserTo(platform::WindowHandle gameBrowser, const GameRecord& game) {
  platform::Backend& backend = platform::backend();
  if (!platform::isFlashAddress(game.address)) {
    backend.navigate(gameBrowser, game.address);
    return;
  }
  if (const auto kept = usableKeptGame(game.id); kept && backend.navigateWithLocalMovie(gameBrowser, game.address, *kept))
    return;
  if (backend.navigate(gameBrowser, game.address) && playerSettings().keepGameCopies) keepGameInBackground(game);
}

}  // namespace

void startGame() {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  backend.showWindow(handles.gameBrowser, false);
  backend.showWindow(handles.helpBrowser, false);
  sendGameBrowserTo(handles.gameBrowser, currentGameRecord());
  // A history that cannot be written does not keep the game from starting.
  (void)recordPlay(currentGameRecord(), nowSeconds());
  // The download-complete handler clears the flag once it has shown the game.
  if (playerState().skipAdOnce) return;
  ControlAccess::setLabelCaption(handles.window, playerState().statusLabel2,
                                 std::string(playerWindowTexts.loadingHint));
  prepareAdvert();
}

}  // namespace gb
