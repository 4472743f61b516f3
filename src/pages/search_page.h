#pragma once
// The search page: the record-list page over the games the catalogue index
// matches to the query in the edit box of its left frame. Every change of the
// query asks the index again and shows page 1 of the matches: 40 at most,
// eight to a page, the banner counting every match ("找到 N 个游戏"; empty
// while the box is), a note under the box while nothing is typed or nothing
// matches. Each
// tile shows the game's name, its play count from the play history and its
// type when known; a click plays the game.
//
// The index answers within a few milliseconds and from any thread, so the
// query runs on the UI thread at each keystroke; missing thumbnails are
// fetched as on the other record-list pages.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/game_index.h"
#include "pages/record_list_page.h"

namespace gb {

// Finds the games of a GBK query, at most limit of them (findGames).
using GameFinder = std::function<FoundGames(std::string_view query, std::size_t limit)>;

// The query's edit box, inside the frame, in page-window client coordinates.
Box searchEditBox();

class SearchPage {
 public:
  // Creates the page as a hidden child of host with an empty query. UI thread.
  static std::unique_ptr<SearchPage> open(WindowHandle host, Player& player, GameFinder finder = findGames);
  SearchPage(const SearchPage&) = delete;
  SearchPage& operator=(const SearchPage&) = delete;

  WindowHandle window() const { return list_ ? list_->window() : 0; }
  const RecordListPage& list() const { return *list_; }
  // The control name of the query's edit box.
  const std::string& queryEdit() const { return queryEdit_; }
  // Puts the keyboard focus in the query box, so a user who opens the page
  // can type at once.
  void focusQuery() const;
  // Asks the index again for the query as it stands and shows the page shown.
  void refillShownPage() {
    if (list_) list_->refillShownPage();
  }

 private:
  explicit SearchPage(GameFinder finder) : finder_(std::move(finder)) {}

  void addQueryEdit(WindowHandle window);
  SourcedRecords findMatches() const;

  const GameFinder finder_;
  WindowHandle window_ = 0;  // set while the page window is created
  std::string queryEdit_;
  std::unique_ptr<RecordListPage> list_;
};

}  // namespace gb
