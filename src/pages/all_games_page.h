#pragma once
// The all-games page: the site's full listing of one category, one listing
// page at a time. Ten category buttons across the top, eight large tiles
// (picture, name, rating line, type line) in four rows of two, and a pager of
// four navigation buttons and five fixed page numbers.
//
// It keeps no cache: every page shown is fetched at that moment, with its
// thumbnails, on the page's loading thread, so the window answers meanwhile.
// A click can therefore arrive while a page is fetched; busy() makes the page
// ignore its own pager and category buttons until the page is shown, and a
// tile plays only the game it shows (page_core.h).
#include <memory>
#include <string>
#include <vector>

#include "catalogue/game_record.h"
#include "pages/page_core.h"
#include "pages/page_options.h"
#include "skin/skin_registry.h"

namespace gb {

// The category shown first.
inline constexpr const char* kFirstAllGamesCategory = "39";

// Where the controls stand, in page-window client pixels: the frame at the
// left, ten category buttons across the top, eight tiles in four rows of
// two, and the pager along the bottom (pagers.h).
inline constexpr int kAllTileColumns = 2;
inline constexpr int kAllTileCount = 4 * kAllTileColumns;
inline constexpr Box kAllFrameBox{5, 5, 110, 457};
// Category button c (1 to 10, in the order of the category table).
Box allCategoryButtonBox(int c);
// Tile t (1 to 8, row by row).
Box allTileBox(int t);

class AllGamesPage {
 public:
  // Creates the page window as a hidden child of host (to be attached as a
  // tab), skins it, builds its controls and begins showing page 1 of
  // category "39" (fetched on the loading thread; workerIdle() once done). The page keeps nothing on disk; of the
  // options only the requests at once count (the eight thumbnails). UI
  // thread.
  static std::unique_ptr<AllGamesPage> open(WindowHandle host, Player& player, PageOptions options = {});
  AllGamesPage(const AllGamesPage&) = delete;
  AllGamesPage& operator=(const AllGamesPage&) = delete;

  WindowHandle window() const { return core_.window(); }
  const std::string& category() const { return category_; }
  const RecordList& games() const { return games_; }
  int currentPage() const { return core_.page().value_or(0); }
  // The last page the site reported; empty until one is reported, and kept
  // across category changes.
  const std::string& lastPage() const { return lastPage_; }
  bool busy() const { return core_.busy(); }
  // No fill runs on the loading thread. Any thread.
  bool workerIdle() const { return core_.workerIdle(); }
  // The eight tiles, row by row.
  const std::vector<std::string>& tiles() const { return tiles_; }
  // "到首页", "上一页", "下一页", "到尾页", then the number buttons "1" to "5";
  // button-list positions 1 to 9.
  const std::vector<std::string>& pagerButtons() const { return pagerButtons_; }

  // Fetches listing page (1-based; any number is asked for) of the category
  // shown, fills the tiles and highlights the page's number button.
  void showAllGamesPage(int page);
  // Click routine of the pager buttons (position 1 to 9); ignored while busy.
  void onAllPagerClick(int windowIndex, int position);
  // Click routine of the category buttons (position 10 to 19); ignored while
  // busy.
  void onAllCategoryClick(int windowIndex, int position);
  // Click routine of the tiles (position 1 to 8): plays the tile's game.
  void onAllTileClick(int windowIndex, int position);

 private:
  AllGamesPage(const PageOptions& options, Player& player);

  void onAllGamesPageCreated(WindowHandle window);

  std::string category_;
  RecordList games_;
  std::string lastPage_;
  std::vector<std::string> tiles_;
  std::vector<std::string> pagerButtons_;
  std::vector<std::string> categoryButtons_;  // button-list positions 10 to 19

  // Last, so that it closes the page first: a fetch still waiting further up
  // the UI thread's stack finds the page closed and touches nothing.
  PageCore core_;
};

}  // namespace gb
