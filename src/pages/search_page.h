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
// An empty query (nothing, or blanks only) lists the games played instead,
// the longest played first, the banner counting them ("玩过 N 个游戏"); their
// tiles show the name, the play count and the play time (playTimeLine).
// Before any game was played, the banner stays empty and a note says what to
// type.
//
// The index answers within a few milliseconds and from any thread, so the
// query runs on the UI thread at each keystroke; missing thumbnails are
// fetched as on the other record-list pages.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/game_index.h"
#include "pages/record_list_page.h"

namespace gb {

// Finds the games of a GBK query, at most limit of them (findGames).
using GameFinder = std::function<FoundGames(std::string_view query, std::size_t limit)>;
// Finds the games played, at most limit of them (findPlayedGames).
using PlayedGamesFinder = std::function<PlayedGames(std::size_t limit)>;

// A play time in whole seconds as a tile's line: "共玩 1 小时 5 分钟",
// "共玩 5 分钟", "共玩 2 小时", "共玩 不到 1 分钟" (playTimeTexts); minutes
// are whole ones, cut down.
std::string playTimeLine(std::int64_t seconds);

// The query's edit box, inside the frame, in page-window client coordinates.
Box searchEditBox();

class SearchPage {
 public:
  // Creates the page as a hidden child of host with an empty query. UI thread.
  static std::unique_ptr<SearchPage> open(WindowHandle host, Player& player, GameFinder finder = findGames,
                                          PlayedGamesFinder playedFinder = findPlayedGames);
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
  SearchPage(GameFinder finder, PlayedGamesFinder playedFinder)
      : finder_(std::move(finder)), playedFinder_(std::move(playedFinder)) {}

  void addQueryEdit(WindowHandle window);
  SourcedRecords findMatches() const;
  SourcedRecords findPlayed() const;

  const GameFinder finder_;
  const PlayedGamesFinder playedFinder_;
  WindowHandle window_ = 0;  // set while the page window is created
  std::string queryEdit_;
  std::unique_ptr<RecordListPage> list_;
};

}  // namespace gb
