// PLACEHOLDER, to be deleted when the catalogue index is merged: the index's
// functions with nothing behind them, so that the search page links and its
// tests (which give it a finder of their own) run. It keeps nothing and finds
// nothing.
#include "catalogue/game_index.h"

namespace gb {

void openGameIndex() {}

void closeGameIndex() {}

void rememberGames(RecordList) {}

void rememberPlay(const GameRecord&, std::int64_t) {}

FoundGames findGames(std::string_view, std::size_t) { return {}; }

}  // namespace gb
