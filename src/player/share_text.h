#pragma once
// The text the share action puts on the clipboard.
#include <string>
#include <string_view>

#include "catalogue/game_record.h"

namespace gb {

// Four lines joined by CR LF: an opening, the game's name, the game's address
// on the download site (downloadSite + "?GID=" + id) and a closing line.
std::string shareText(const GameRecord& game, std::string_view downloadSite);

}  // namespace gb
