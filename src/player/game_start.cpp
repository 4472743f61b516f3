// startGame: every start of a game, from a page, a replay or a blocked
// navigation, reloads the game browser and counts as one play.
#include "base/wall_time.h"
#include "catalogue/game_record.h"
#include "catalogue/kept_games.h"
#include "catalogue/record_files.h"
#include "platform/web_address.h"
#include "player/game_keeper.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/player_window.h"

namespace gb {
namespace {

// A Flash game with a whole kept copy plays from it, the network untouched;
// any other Flash game plays from its site while, when the program keeps
// copies, a copy is kept for its next start. Only web addresses are navigated
// to; false for any other.
bool sendGameBrowserTo(platform::WindowHandle gameBrowser, const GameRecord& game) {
  platform::Backend& backend = platform::backend();
  if (!platform::isFlashAddress(game.address)) return backend.navigate(gameBrowser, game.address);
  if (const auto kept = usableKeptGame(game.id, game.address); kept && backend.navigateWithLocalMovie(gameBrowser, game.address, *kept))
    return true;
  if (!backend.navigate(gameBrowser, game.address)) return false;
  if (playerSettings().keepGameCopies) keepGameInBackground(game);
  return true;
}

}  // namespace

void startGame(const GameRecord& game) {
  playerSession().start(game,
                        [](const GameRecord& started) {
                          // Screen readers call the game area by the game's name.
                          platform::backend().setAccessibleName(playerWindow().gameBrowser, started.name);
                          return sendGameBrowserTo(playerWindow().gameBrowser, started);
                        },
                        [](const GameRecord& started) {
                          // The game plays whether or not its start reached the history file;
                          // the search index remembered it already and the next start catches up.
                          static_cast<void>(recordPlay(started, nowSeconds()));
                        });
}

}  // namespace gb
