// The help action: the game's help page, built once from its page on the
// catalogue site and cached under Temp/Html/, swapped in for the game.
#include <filesystem>
#include <system_error>

#include "assets.h"
#include "base/encoding.h"
#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "catalogue/game_record.h"
#include "net/http_client.h"
#include "player/help_page.h"
#include "player/player_actions.h"
#include "player/player_files.h"
#include "player/player.h"

namespace gb {
namespace {

// The file of a GBK path relative to the data root.
std::filesystem::path dataFile(const std::string& relative) { return dataPath(gbkToUtf8(relative)); }

bool fileExists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

void buildHelpPage(const GameRecord& game, const std::string& path, const std::string& catalogueSite) {
  // A failed request gives an empty page: the help page is built with empty
  // sections and cached like any other.
  const std::string gamePage = httpRequest(catalogueSite + "/game/" + game.id + ".shtml");
  const std::string helpPage = helpPageFromGamePage(gamePage);

  ensureDataFolder("Temp/Html");
  const std::filesystem::path keyboard = dataFile(kKeyboardPicturePath);
  // A picture or page that could not be written is missing only until the
  // next showing, which builds it again; the browser shows what is there.
  if (!fileExists(keyboard)) static_cast<void>(writeFileAtomically(keyboard, assets::file("keyboard.png")));
  // Written whole or not at all: a cut-off page would be shown from the cache for good.
  static_cast<void>(writeFileAtomically(dataFile(path), helpPage));
}

void fetchHelpPage(const GameRecord& game, const std::string& catalogueSite) {
  const std::string path = helpPagePath(game);
  if (!fileExists(dataFile(path))) buildHelpPage(game, path, catalogueSite);
}

std::filesystem::path helpPageFile(const GameRecord& game) { return dataFile(helpPagePath(game)); }

// The session decides whether the page shows (not during a countdown) and
// whether it is fetched first; the dispatch carries it out.
void toggleHelp(Player& player) { player.send(event::HelpPressed{}); }

}  // namespace gb
