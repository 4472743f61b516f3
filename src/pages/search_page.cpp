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
// without a type the count moves up and the third line stays empty.
GameTileTexts matchTexts(const GameRecord& record) {
  if (record.type.empty()) return {record.name, playCountLine(record), {}};
  return {record.name, std::string(searchPageTexts.typeOpening) + record.type, playCountLine(record)};
}

// The banner's caption for a number of matches.
std::string searchBannerText(std::size_t found) {
  return std::string(searchPageTexts.foundOpening) + integerToText(static_cast<std::int64_t>(found)) +
         std::string(searchPageTexts.foundClosing);
}

}  // namespace

Box searchEditBox() { return {10, 10, 100, 26}; }

std::unique_ptr<SearchPage> SearchPage::open(WindowHandle host, Player& player, GameFinder finder) {
  std::unique_ptr<SearchPage> page(new SearchPage(std::move(finder)));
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

// Before anything is typed the banner is empty and the note says what to
// type; a query that matches nothing says so too.
SourcedRecords SearchPage::findMatches() const {
  const std::string query = ControlAccess::getEditText(window_, queryEdit_);
  if (query.empty()) return {{}, {}, std::string(searchPageTexts.nothingTyped)};
  FoundGames found = finder_ ? finder_(query, kListRecordCap) : FoundGames{};
  // The play count shown is the history's, as on the favourites page.
  const ListFile history = loadListFile(dataPath(kHistoryFile));
  for (GameRecord& game : found.games) {
    game.playCount = history.value(game.id, recordKeys.playCount);
    if (game.playCount.empty()) game.playCount = "0";  // never played
    game.timeText.clear();
  }
  std::string note = found.games.empty() ? std::string(searchPageTexts.nothingFound) : std::string();
  return {std::move(found.games), searchBannerText(found.total), std::move(note)};
}

}  // namespace gb
