#include "pages/search_page.h"

#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "pages/list_page_records.h"
#include "pages/pages_texts.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

// Under the name: the type when the index knows it, then the play count;
// without a type the count moves up and the third line stays empty. A game
// of the played listing carries its play time line in timeText instead, the
// slot for a tile's display texts (findPlayed).
GameTileTexts matchTexts(const GameRecord& record) {
  if (!record.timeText.empty()) return {record.name, playCountLine(record), record.timeText};
  if (record.type.empty()) return {record.name, playCountLine(record), {}};
  return {record.name, std::string(searchPageTexts.typeOpening) + record.type, playCountLine(record)};
}

// The banner's caption for a number of matches.
std::string searchBannerText(std::size_t found) {
  return std::string(searchPageTexts.foundOpening) + integerToText(static_cast<std::int64_t>(found)) +
         std::string(searchPageTexts.foundClosing);
}

std::string playedBannerText(std::size_t played) {
  return std::string(searchPageTexts.playedOpening) + integerToText(static_cast<std::int64_t>(played)) +
         std::string(searchPageTexts.playedClosing);
}

// No word to look for: nothing, or the blanks the index splits words at
// (ASCII blanks and tabs, the full-width blank).
bool isBlankQuery(std::string_view query) {
  for (std::size_t i = 0; i < query.size();) {
    if (query[i] == ' ' || query[i] == '\t') {
      ++i;
    } else if (query.substr(i, 2) == "\xA1\xA1") {
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// The play counts shown are the history's, as on the favourites page.
void takePlayCounts(RecordList& games) {
  const ListFile history = loadListFile(dataPath(kHistoryFile));
  for (GameRecord& game : games) {
    game.playCount = history.value(game.id, recordKeys.playCount);
    if (game.playCount.empty()) game.playCount = "0";  // never played
  }
}

}  // namespace

std::string playTimeLine(std::int64_t seconds) {
  const PlayTimeTexts& texts = playTimeTexts;
  std::string line(texts.opening);
  if (seconds < 60) return line + std::string(texts.underAMinute);
  const std::int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60;
  if (hours > 0) line += integerToText(hours) + std::string(texts.hoursClosing);
  if (hours > 0 && minutes > 0) line += ' ';
  if (minutes > 0) line += integerToText(minutes) + std::string(texts.minutesClosing);
  return line;
}

Box searchEditBox() { return {10, 10, 100, 26}; }

std::unique_ptr<SearchPage> SearchPage::open(WindowHandle host, Player& player, GameFinder finder,
                                             PlayedGamesFinder playedFinder) {
  std::unique_ptr<SearchPage> page(new SearchPage(std::move(finder), std::move(playedFinder)));
  SearchPage* raw = page.get();
  RecordListParameters parameters;
  parameters.source = [raw] { return raw->findMatches(); };
  parameters.tileTexts = matchTexts;
  parameters.addOwnControls = [raw](WindowHandle window) { raw->addQueryEdit(window); };
  page->list_ = RecordListPage::open(host, player, std::move(parameters));
  return page;
}

void SearchPage::addQueryEdit(WindowHandle window) {
  window_ = window;
  // The list page is there by the time anyone types: the edit starts empty
  // and creating it reports no change.
  const auto onTextChange = [this] {
    if (list_) list_->refill();
  };
  queryEdit_ = SkinManager::addEdit(window, searchEditBox(), {}, {.onTextChange = onTextChange});
}

void SearchPage::focusQuery() const {
  if (window_) ControlAccess::focusEdit(window_, queryEdit_);
}

// Before anything is typed the played games show (findPlayed); a query that
// matches nothing says so in the note.
SourcedRecords SearchPage::findMatches() const {
  const std::string query = ControlAccess::getEditText(window_, queryEdit_);
  if (isBlankQuery(query)) return findPlayed();
  FoundGames found = finder_ ? finder_(query, kListRecordCap) : FoundGames{};
  takePlayCounts(found.games);
  for (GameRecord& game : found.games) game.timeText.clear();
  std::string note = found.games.empty() ? std::string(searchPageTexts.nothingFound) : std::string();
  return {std::move(found.games), searchBannerText(found.total), std::move(note)};
}

SourcedRecords SearchPage::findPlayed() const {
  PlayedGames played = playedFinder_ ? playedFinder_(kListRecordCap) : PlayedGames{};
  RecordList games;
  games.reserve(played.games.size());
  for (PlayedGame& game : played.games) {
    games.push_back(std::move(game.record));
    games.back().timeText = playTimeLine(game.playSeconds);
  }
  // Nothing played yet: as before anything is typed, the note says what to type.
  if (games.empty()) return {{}, {}, std::string(searchPageTexts.nothingTyped)};
  takePlayCounts(games);
  return {std::move(games), playedBannerText(played.total), {}};
}

}  // namespace gb
