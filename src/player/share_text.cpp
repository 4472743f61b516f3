/*
 * Builds the clipboard text by appending the fixed pieces of shareTexts around the game's name,
 * downloadSite and id, none escaped.
 */
#include "player/share_text.h"

#include "player/player_texts.h"

namespace gb {

std::string shareText(const GameRecord& game, std::string_view downloadSite) {
  const ShareTexts& t = shareTexts;
  std::string text;
  text.append(t.opening).append(game.name).append(t.beforeAddress);
  text.append(downloadSite).append(t.gameIdQuery).append(game.id).append(t.closing);
  return text;
}

}  // namespace gb
